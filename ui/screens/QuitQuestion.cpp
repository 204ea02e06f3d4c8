/*
 * Keeps no flag of its own: the scene object's active state is the open state that IsOpen() reads.
 */
#include "ui/screens/QuitQuestion.h"

#include "engine/core/SceneObject.h"

namespace Tumbledome::UI {

void QuitQuestion::Open() { gameObject().SetActive(true); }

void QuitQuestion::Close() { gameObject().SetActive(false); }

bool QuitQuestion::IsOpen() const { return gameObject().ActiveSelf(); }

void QuitQuestion::Yes() {
    Close();
    QuitChosen.Invoke();
}

} // namespace Tumbledome::UI
