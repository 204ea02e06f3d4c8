/*
 * Runs the result panel: plays its show and hide clips, fills the content root with rows made from
 * templates, and totals or multiplies their coins. The row list holds references that can go empty
 * when a row is destroyed, so each pass over it tests them first. Clear empties both the content
 * root and the list, readying the panel for another result.
 */
#include "results/CustomLevelResultPanel.h"

#include "engine/animation/ClipPlayer.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/ScrollView.h"
#include "foundation/tween/Tween.h"
#include "results/CounterResultRow.h"

#include <fmt/format.h>

#include <cmath>

namespace Tumbledome::UI {

using Kestrelworks::Internal::Utilities::Tween;

namespace {

constexpr float kScrollSeconds = 0.1f;

} // namespace

void CustomLevelResultPanel::Clear() {
    if (Engine::SceneObject* root = contentRoot.Get()) {
        for (Engine::Transform* child : root->transform().Children()) {
            // Out of sight at once; the object itself goes at the end of the frame.
            child->gameObject().SetActive(false);
            gameObject().GetWorld().Destroy(&child->gameObject());
        }
    }
    // Dropped at once, so totals no longer count rows whose objects live on until the end of the
    // frame.
    _rows.clear();
}

Engine::Routine CustomLevelResultPanel::Show() {
    gameObject().SetActive(true);
    Engine::ClipPlayer* player = animation.Get();
    // Without the clip the panel is simply visible already, and the routine ends at once.
    if (!player || !player->HasClip(showClip)) co_return;
    player->Stop();
    player->Play(showClip);
    // Also ends when the clip player is destroyed during the wait, which would otherwise never
    // finish.
    co_await Engine::WaitUntil{[this] { return !animation || !animation->IsPlaying(); }};
}

Engine::Routine CustomLevelResultPanel::Hide() {
    if (Engine::ClipPlayer* player = animation.Get(); player && player->HasClip(hideClip)) {
        player->Stop();
        player->Play(hideClip);
        co_await Engine::WaitUntil{[this] { return !animation || !animation->IsPlaying(); }};
    }
    // Comes after the clip, since an inactive panel could not show it; without a hide clip the
    // panel vanishes immediately.
    gameObject().SetActive(false);
}

Engine::SceneObject* CustomLevelResultPanel::Instantiate(const Engine::Template& source) {
    Engine::SceneObject* root = contentRoot.Get();
    if (!root) return nullptr;
    return &gameObject().GetWorld().Instantiate(source, &root->transform());
}

void CustomLevelResultPanel::ReportMissingRow(const Engine::Template& source) {
    Engine::Log::Error(fmt::format("Result row template '{}' made no row of the wanted kind", source.name),
                       Engine::LogCategory::Game);
}

CustomLevelResultPanel::LevelResultRow* CustomLevelResultPanel::CreateRow() {
    return CreateRow<LevelResultRow>(levelResultRow);
}

CustomLevelResultPanel::CounterResultRow* CustomLevelResultPanel::CreateCounterRow() {
    return CreateRow<CounterResultRow>(counterResultRow);
}

int CustomLevelResultPanel::GetTotalCoinsAmount() const {
    int total = 0;
    for (const auto& row : _rows) {
        if (row) total += row->CoinsAmount();
    }
    return total;
}

Engine::Routine CustomLevelResultPanel::MultiplyCoinAmount(float multiplier) {
    // Rows destroyed meanwhile are left out; the last living one ends the routine.
    std::vector<Engine::Ref<LevelResultRow>> rows;
    for (const auto& row : _rows) {
        if (row) rows.push_back(row);
    }
    // With no living rows, MultiplyCoinsAmountOver is not raised, so a caller cannot rely on the
    // event alone to continue.
    if (rows.empty()) co_return;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        LevelResultRow& row = *rows[i];
        // The two figures round differently: at a multiplier of 1.5, a NumberOfCoins of 5 gives
        // 7.5 and becomes 7, while a CoinsAmount of 5 becomes 8. A CoinsAmount of 3 gives 4.5 and
        // becomes 4.
        row.NumberOfCoins(static_cast<int>(std::floor(multiplier * static_cast<float>(row.NumberOfCoins()))));
        // The default rounding mode takes halves to the even neighbour.
        const int amount = static_cast<int>(std::nearbyint(multiplier * static_cast<float>(row.CoinsAmount())));
        // On the row, so that a row destroyed meanwhile takes its count-up with it.
        const Engine::RoutineHandle countUp = row.StartRoutine(row.ShowCoins(amount, false, true));
        // The count-ups all start in the same pass and run side by side; only the last row's is
        // awaited before the event.
        if (i + 1 == rows.size()) co_await countUp;
    }
    MultiplyCoinsAmountOver.Invoke();
}

void CustomLevelResultPanel::ScrollToBottom() {
    Engine::ScrollView* view = scrollView.Get();
    if (!view) return;
    const Engine::Vec2 from = view->NormalizedPosition();
    // The scroll runs on the panel, so the view may be destroyed before it ends; the reference
    // then turns the remaining steps into no-ops. Only y moves, to 0, the bottom; x keeps its
    // value.
    Engine::Ref<Engine::ScrollView> ref(view);
    StartRoutine(Tween::Vector2Tween(from, {from.x, 0.0f}, kScrollSeconds,
                                     [ref](Engine::Vec2 p) {
                                         if (ref) ref->NormalizedPosition(p);
                                     },
                                     {}));
}

} // namespace Tumbledome::UI
