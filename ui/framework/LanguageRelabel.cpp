/*
 * Refreshes the world's text labels on a language change, listening only while the component is
 * enabled.
 */
#include "ui/framework/LanguageRelabel.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/TextLabel.h"
#include "foundation/i18n/Localization.h"

namespace Tumbledome::UI {

void LanguageRelabel::RelabelAll() {
    for (Engine::TextLabel* label : gameObject().GetWorld().FindObjectsOfType<Engine::TextLabel>(true))
        label->Refresh();
}

void LanguageRelabel::OnEnable() { I18n::Localization::Changed.Add(this, &LanguageRelabel::RelabelAll); }

// Must name the same object and method as the Add, or the subscription would outlive the enabled
// time.
void LanguageRelabel::OnDisable() { I18n::Localization::Changed.Remove(this, &LanguageRelabel::RelabelAll); }

} // namespace Tumbledome::UI
