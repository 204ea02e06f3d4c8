/*
 * Paints one tournament stage from two independent inputs: a status, which picks sprites, tints,
 * label text and label size, and a current flag, which only drives the pulse. SetStatus reads the
 * public fields afresh on each call, so a change to them or to step shows only after the next
 * call. Unset references are skipped and the remaining parts still update.
 */
#include "ui/tournament/TournamentStep.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "foundation/helpers/TransformBehaviours.h"
#include "foundation/i18n/LocalizedText.h"
#include "foundation/persistence/PlayerSave.h"

namespace Tumbledome::UI {

void TournamentStep::SetCurrent(bool current) {
    _current = current;
    if (scalePingPong) {
        scalePingPong->Enabled(current);
        // Comes after the pulse is disabled, since a pulse stopped mid-swing could leave the stage
        // at an odd size.
        if (!current) scalePingPong->transform().LocalScale(Engine::Vec3{1.0f});
    }
}

void TournamentStep::TextSize(float size) {
    // Sets the scale outright, so repeated calls do not compound: 1.2 twice is still 1.2.
    if (statusText) statusText->transform().LocalScale(Engine::Vec3{size, size, 1.0f});
}

void TournamentStep::SetStepTextSize() {
    switch (step) {
    case Step::FirstTurn:
        TextSize(firstRoundTextSize);
        break;
    case Step::Quarter:
        TextSize(quarterTextSize);
        break;
    case Step::Semi:
        TextSize(semiTextSize);
        break;
    case Step::Final:
        TextSize(finalTextSize);
        break;
    }
}

void TournamentStep::SetStatus(Status status) {
    _status = status;
    if (particles) particles->SetActive(status == Status::Win);
    auto look = [this](const std::string& back, Engine::Rgba backColour, const std::string& icon,
                       Engine::Rgba iconColour, Engine::Rgba textColour) {
        if (background) {
            background->Sprite(back);
            background->Color(backColour);
        }
        if (crownImage) {
            crownImage->Sprite(icon);
            crownImage->Color(iconColour);
        }
        if (statusText) statusText->Color(textColour);
    };
    switch (status) {
    case Status::Incomplete:
        // The final has its own background and text colour only while unplayed; once won or lost,
        // just the cup sets it apart.
        if (IsFinal()) {
            look(finalBackground, finalBackgroundColor, cupWhite, crownWhiteColor, finalColor);
        } else {
            look(incompleteBackground, incompleteBackgroundColor, crownWhite, crownWhiteColor, incompleteColor);
        }
        // The enum value doubles as the stage index, so Semi asks for position 2.
        if (statusText) I18n::Show(*statusText, Data::PlayerSave::GetTournamentPosition(static_cast<int>(step)));
        SetStepTextSize();
        break;
    case Status::Fail:
        look(failBackground, failBackgroundColor, IsFinal() ? cupWhite : crownWhite, crownWhiteColor, failColor);
        if (statusText) I18n::Show(*statusText, I18n::Tx("Fail"));
        TextSize(failTextSize);
        break;
    case Status::Win:
        look(winBackground, winBackgroundColor, IsFinal() ? cup : crown, {1.0f, 1.0f, 1.0f, 1.0f}, winColor);
        if (statusText) I18n::Show(*statusText, I18n::Tx("Win"));
        TextSize(winTextSize);
        break;
    }
}

} // namespace Tumbledome::UI
