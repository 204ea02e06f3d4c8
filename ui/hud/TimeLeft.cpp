/*
 * Visibility is carried by the opacity of the two labels' canvas groups, so a time written while
 * the clock is hidden is there at the next show. OnAwake adds the groups before its first
 * SetShown, because SetShown skips a label that has none.
 */
#include "ui/hud/TimeLeft.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/TextLabel.h"

#include <fmt/format.h>

namespace Tumbledome::UI {

namespace {

Engine::CanvasGroup* GroupOf(const Engine::Ref<Engine::TextLabel>& label) {
    return label ? label->GetComponent<Engine::CanvasGroup>() : nullptr;
}

void EnsureGroup(const Engine::Ref<Engine::TextLabel>& label) {
    if (label && !GroupOf(label)) label->gameObject().AddComponent<Engine::CanvasGroup>();
}

} // namespace

void TimeLeft::OnAwake() {
    EnsureGroup(label);
    EnsureGroup(text);
    SetShown(false);
}

void TimeLeft::OnSecondsLeftChanged(int seconds) {
    // Minutes do not roll over into hours: 3725 seconds gives "62:05".
    if (text) text->Text(fmt::format("{:02}:{:02}", seconds / 60, seconds % 60));
}

void TimeLeft::OnLoadLevel() {
    GameEventsBehaviour::OnLoadLevel();
    SetShown(false);
}

void TimeLeft::OnPlayStart() {
    GameEventsBehaviour::OnPlayStart();
    SetShown(true);
}

void TimeLeft::OnRoundOver() {
    GameEventsBehaviour::OnRoundOver();
    SetShown(false);
}

void TimeLeft::SetShown(bool shown) {
    for (const Engine::Ref<Engine::TextLabel>* l : {&label, &text}) {
        if (Engine::CanvasGroup* group = GroupOf(*l)) group->Alpha(shown ? 1.0f : 0.0f);
    }
}

bool TimeLeft::IsShown() const {
    for (const Engine::Ref<Engine::TextLabel>* l : {&label, &text}) {
        const Engine::CanvasGroup* group = GroupOf(*l);
        // A missing label or group counts as not shown, and so does a partly transparent one.
        if (!group || group->Alpha() < 1.0f) return false;
    }
    return true;
}

} // namespace Tumbledome::UI
