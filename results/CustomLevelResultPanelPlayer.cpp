#include "results/CustomLevelResultPanelPlayer.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Widget.h"
#include "foundation/tween/Tween.h"
#include "results/CounterResultRow.h"

#include <algorithm>
#include <memory>

namespace Tumbledome::UI {

using Kestrelworks::Internal::Utilities::Tween;

void CustomLevelResultPanelPlayer::Clear() {
    // Emptying the list also releases waiting routines: Play finds no row animating, and
    // SendCoinsTo sees the size change.
    _rows.clear();
    if (panel) panel->Clear();
}

void CustomLevelResultPanelPlayer::SetUpRow(LevelResultRow& row, const std::string& description,
                                            const std::string& icon, int coins) {
    row.SetDescription(description);
    row.SetIcon(icon);
    const int perIcon = _coinValue == 0 ? 0 : coins / _coinValue;
    row.NumberOfCoins(std::clamp(perIcon, 1, maxCoinIconsPerRow));
    _rows.push_back({Engine::Ref<LevelResultRow>(&row), coins, false});
}

CustomLevelResultPanelPlayer::LevelResultRow* CustomLevelResultPanelPlayer::AddRow(const std::string& description,
                                                                                   const std::string& icon, int coins) {
    LevelResultRow* row = panel ? panel->CreateRow() : nullptr;
    if (row) SetUpRow(*row, description, icon, coins);
    return row;
}

CustomLevelResultPanelPlayer::LevelResultRow*
CustomLevelResultPanelPlayer::AddCounterRow(const std::string& description, const std::string& icon, int coins,
                                            int counter, float counterAnimDuration) {
    auto* row = panel ? panel->CreateCounterRow() : nullptr;
    if (!row) return nullptr;
    SetUpRow(*row, description, icon, coins);
    row->Count(counter);
    row->CounterAnimationDuration(counterAnimDuration);
    return row;
}

float CustomLevelResultPanelPlayer::GetTotalLevelResultCoinAnimationDuration() const {
    float total = 0.0f;
    if (!panel) return total;
    for (const auto& row : panel->Rows()) {
        // Adds up the delays between icons: at 0.1 s, rows of 3 and 2 icons give 0.5 s. The flight
        // time of an icon is not part of it.
        if (row) total += delayBetweenCollectedCoins * static_cast<float>(row->NumberOfCoins());
    }
    return total;
}

bool CustomLevelResultPanelPlayer::AnyRowAnimating() const {
    // A destroyed row counts as finished; otherwise Play would wait for it for ever.
    return std::any_of(_rows.begin(), _rows.end(), [](const RowData& d) { return d.Row && d.Row->IsAnimating(); });
}

Engine::Routine CustomLevelResultPanelPlayer::Play() {
    if (panel) co_await panel->Show();
    // Every row reveals its description at once (counter rows then count), then every
    // row counts its coins at once. The rows' routines run on the rows themselves.
    for (RowData& data : _rows) {
        if (!data.Row) continue;
        data.Row->Hide();
        data.Row->StartRoutine(data.Row->ShowLeftPart());
    }
    // Holds the coins back until the slowest description or counter is done. If Clear empties the
    // list meanwhile, the wait ends, the next loop does nothing and PlayOver is still raised.
    co_await Engine::WaitUntil{[this] { return !AnyRowAnimating(); }};
    for (RowData& data : _rows) {
        if (data.Row) data.Row->StartRoutine(data.Row->ShowCoins(data.CoinsAmount, true, false));
    }
    co_await Engine::WaitUntil{[this] { return !AnyRowAnimating(); }};
    PlayOver.Invoke();
}

Engine::Routine CustomLevelResultPanelPlayer::SendCoinsTo(Engine::Widget* destination) {
    // Indexes, not references: a Clear during the flight empties the list.
    const std::size_t count = _rows.size();
    for (std::size_t i = 0; i < count; ++i) {
        // Reset before the row's routine starts, because a row with nothing to fly reports back
        // without waiting and its flag must not be overwritten.
        _rows[i].CollectAnimationOver = false;
        StartRoutine(SendRowCoinsTo(_rows[i].Row.Get(), destination, [this, i, count] {
            // The size is compared before indexing, since icons may land after a Clear and index i
            // would then be out of range.
            if (_rows.size() == count) _rows[i].CollectAnimationOver = true;
        }));
    }
    co_await Engine::WaitUntil{[this, count] {
        // A changed list ends the wait, as its flags could no longer all be set. An empty list
        // passes immediately, so CollectOver is raised in these cases too.
        return _rows.size() != count ||
               std::all_of(_rows.begin(), _rows.end(), [](const RowData& d) { return d.CollectAnimationOver; });
    }};
    CollectOver.Invoke();
}

Engine::Routine CustomLevelResultPanelPlayer::SendRowCoinsTo(LevelResultRow* row, Engine::Widget* destination,
                                                             std::function<void()> onAllCoinsCollected) {
    // A multiplier can raise a row past the cap: it still flies no more than the cap.
    const int coins = row ? std::min(row->NumberOfCoins(), maxCoinIconsPerRow) : 0;
    Engine::Widget* start = row ? row->GetCoinIconTransform() : nullptr;
    if (coins <= 0 || !start || !destination) {
        // Nothing to fly: collected at once, or the collection would wait for ever.
        if (onAllCoinsCollected) onAllCoinsCollected();
        co_return;
    }
    auto landed = std::make_shared<int>(0);
    // The collect sound plays at most once per coinsCollectSoundDelay of game time: the
    // timer counts the time between launches, not one frame per launch. It starts full,
    // so a row's first icon is heard too (a row of one icon would otherwise be silent).
    double soundTimer = coinsCollectSoundDelay;
    double lastLaunch = Engine::Time::TimeSinceStart();
    Engine::Ref<Engine::Widget> from(start), to(destination);
    for (int i = 0; i < coins; ++i) {
        if (!from || !to) break;
        const Engine::Vec3 startPosition = from->transform().Position();
        const Engine::Vec3 endPosition = to->transform().Position();
        Engine::SceneObject& coin = gameObject().GetWorld().Instantiate(coinCollectedTemplate, &transform());
        coin.transform().Position(startPosition);
        Engine::Ref<Engine::SceneObject> coinRef(coin);
        StartRoutine(Tween::Vector3Tween(
            startPosition, endPosition, coinCollectedDuration,
            [coinRef](Engine::Vec3 p) {
                if (coinRef) coinRef->transform().Position(p);
            },
            [this, coinRef, landed, coins, onAllCoinsCollected](Engine::Vec3) {
                if (coinRef) gameObject().GetWorld().Destroy(coinRef.Get());
                if (++*landed == coins && onAllCoinsCollected) onAllCoinsCollected();
            }));
        coin.transform().LocalScale(Engine::Vec3{0.75f});
        StartRoutine(Tween::Vector3TweenCurveMultiply(Engine::Vec3{0.75f}, Engine::Vec3{1.0f}, coinCollectedDuration,
                                                      collectCoinsScaleCurve,
                                                      [coinRef](Engine::Vec3 s) {
                                                          if (coinRef) coinRef->transform().LocalScale(s);
                                                      },
                                                      {}));
        const double now = Engine::Time::TimeSinceStart();
        soundTimer += now - lastLaunch;
        lastLaunch = now;
        if (!collectCoinsSound.empty() && soundTimer >= coinsCollectSoundDelay) {
            if (sound) sound->Play(collectCoinsSound);
            soundTimer = 0.0;
        }
        co_await Engine::WaitSeconds{delayBetweenCollectedCoins};
    }
    // A start or end that went away mid-row: the icons still to come will never land.
    if (*landed < coins && (!from || !to) && onAllCoinsCollected) {
        // Report once the icons already flying have landed.
        co_await Engine::WaitSeconds{coinCollectedDuration};
        onAllCoinsCollected();
    }
}

} // namespace Tumbledome::UI
