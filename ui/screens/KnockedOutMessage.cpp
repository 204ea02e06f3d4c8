#include "ui/screens/KnockedOutMessage.h"

#include "characters/Character.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/TextLabel.h"
#include "foundation/i18n/LocalizedText.h"

namespace Tumbledome::UI {

void KnockedOutMessage::Show(Character* character) {
    Engine::SceneObject* root = contentRoot.Get();
    if (!character || !root) return;
    Clear();
    Engine::SceneObject& copy = root->GetWorld().Instantiate(messageTemplate, &root->transform());
    if (auto* label = copy.GetComponentInChildren<Engine::TextLabel>(true)) {
        I18n::Show(*label, I18n::Tx("ENEMY {0} KNOCKED OUT!"), character->CharacterName());
    }
}

void KnockedOutMessage::OnPlayPreStart() {
    GameEventsBehaviour::OnPlayPreStart();
    Clear();
}

void KnockedOutMessage::Clear() {
    Engine::SceneObject* root = contentRoot.Get();
    if (!root) return;
    // Destruction waits for the end of the frame; a message replaced in the same frame
    // is already marked and is skipped.
    const auto children = root->transform().Children();
    for (Engine::Transform* child : children) {
        if (!child->gameObject().IsDestroyRequested()) root->GetWorld().Destroy(&child->gameObject());
    }
}

} // namespace Tumbledome::UI
