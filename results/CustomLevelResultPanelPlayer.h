#pragma once
// Turns a level's scored actions into an animated result on a CustomLevelResultPanel:
// rows are added with their coin amounts, Play shows the panel, reveals every row's
// description (counter rows count up), then counts every row's coins up; SendCoinsTo
// then flies coin icons from each row to a destination (the wallet), one icon per
// CoinValue coins, at least one and at most maxCoinIconsPerRow per row.
//
//   player.Clear();
//   player.AddCounterRow("Bomb passed", "icon_give_bomb", 30, 3, 0.5f);
//   co_await player.Play();           // PlayOver
//   co_await player.SendCoinsTo(wallet); // CollectOver once every icon has landed
//
// A row with no icon to fly (NumberOfCoins 0 or less, after a multiplier below 1)
// reports its coins collected at once, so a collection always ends.
#include "engine/core/Component.h"
#include "engine/core/Curve.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/World.h"
#include "results/CustomLevelResultPanel.h"

#include <functional>
#include <string>
#include <vector>

namespace Engine {
class AudioSource;
class Widget;
} // namespace Engine

namespace Tumbledome::UI {

/// One added row and its collection state.
struct RowData {
    Engine::Ref<Kestrelworks::Internal::Progression::LevelResultRow> Row;
    int CoinsAmount = 0;               ///< the amount the row was added with
    bool CollectAnimationOver = false; ///< every icon of the row landed in the current collection
};

class CustomLevelResultPanelPlayer : public Engine::Component {
public:
    using LevelResultRow = Kestrelworks::Internal::Progression::LevelResultRow;

    Engine::Ref<CustomLevelResultPanel> panel;
    Engine::Template coinCollectedTemplate;    ///< one flying coin icon (a widget)
    Engine::Curve collectCoinsScaleCurve;      ///< scale profile of a flying coin over 0..1
    float coinCollectedDuration = 0.25f;       ///< seconds one coin flies
    float delayBetweenCollectedCoins = 0.125f; ///< seconds between two launches of a row
    Engine::Ref<Engine::AudioSource> sound;
    std::string collectCoinsSound;       ///< clip name; empty: a silent collection
    float coinsCollectSoundDelay = 0.1f; ///< least game time between two collect sounds, seconds
    /// Most icons one row flies, whatever its amount (the amount itself still counts up
    /// exactly): with the launch delay, a row's flight lasts at most about 2 s.
    int maxCoinIconsPerRow = 16;

    Engine::AtomicEvent<> PlayOver;
    Engine::AtomicEvent<> CollectOver;

    int CoinValue() const { return _coinValue; }
    void CoinValue(int coins) { _coinValue = coins; }
    const std::vector<RowData>& Rows() const { return _rows; }

    /// Forgets the rows and clears the panel.
    void Clear();
    LevelResultRow* AddRow(const std::string& description, const std::string& icon, int coins);
    LevelResultRow* AddCounterRow(const std::string& description, const std::string& icon, int coins, int counter,
                                  float counterAnimDuration);
    /// A row of class T from `source`, set up like the others; null when none was made.
    template <class T>
    T* AddRow(const Engine::Template& source, const std::string& description, const std::string& icon, int coins);

    /// Seconds of all launches: delayBetweenCollectedCoins × every row's NumberOfCoins.
    float GetTotalLevelResultCoinAnimationDuration() const;
    Engine::Routine Play();
    Engine::Routine SendCoinsTo(Engine::Widget* destination);
    Engine::Routine SendRowCoinsTo(LevelResultRow* row, Engine::Widget* destination,
                                   std::function<void()> onAllCoinsCollected);

private:
    void SetUpRow(LevelResultRow& row, const std::string& description, const std::string& icon, int coins);
    bool AnyRowAnimating() const;

    std::vector<RowData> _rows;
    int _coinValue = 10;
};

template <class T>
T* CustomLevelResultPanelPlayer::AddRow(const Engine::Template& source, const std::string& description,
                                        const std::string& icon, int coins) {
    T* row = panel ? panel->CreateRow<T>(source) : nullptr;
    if (row) SetUpRow(*row, description, icon, coins);
    return row;
}

} // namespace Tumbledome::UI
