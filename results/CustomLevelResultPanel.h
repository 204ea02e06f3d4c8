#pragma once
// The list of a level's result: rows created from templates under a scroll view's
// content, the newest scrolled into view, the panel's show and hide clips, and a
// multiplier of every row's coin amount.
//
// The panel owns its row objects (children of contentRoot, destroyed by Clear); the
// list only refers to them.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/World.h"
#include "results/LevelResultRow.h"

#include <string>
#include <vector>

namespace Engine {
class ClipPlayer;
class ScrollView;
} // namespace Engine

namespace Kestrelworks::Internal::Progression {
class CounterResultRow;
}

namespace Tumbledome::UI {

class CustomLevelResultPanel : public Engine::Component {
public:
    using LevelResultRow = Kestrelworks::Internal::Progression::LevelResultRow;
    using CounterResultRow = Kestrelworks::Internal::Progression::CounterResultRow;

    Engine::Template levelResultRow;              ///< template of plain rows
    Engine::Template counterResultRow;            ///< template of whole-number counter rows
    Engine::Ref<Engine::SceneObject> contentRoot; ///< parent of the rows: the scroll view's content
    Engine::Ref<Engine::ScrollView> scrollView;
    Engine::Ref<Engine::ClipPlayer> animation;
    std::string showClip;
    std::string hideClip;

    /// Raised when MultiplyCoinAmount has finished.
    Engine::AtomicEvent<> MultiplyCoinsAmountOver;

    /// The rows created since the last Clear, in creation order (absent once destroyed).
    const std::vector<Engine::Ref<LevelResultRow>>& Rows() const { return _rows; }

    /// Destroys every row object and starts an empty list.
    void Clear();
    /// Activates the panel and plays its show clip; ends when the clip has stopped.
    Engine::Routine Show();
    /// Plays the hide clip, then deactivates the panel.
    Engine::Routine Hide();

    /// A row copied from `source` under the content, scrolled to and listed; null (and
    /// an error in the log) when the copy carries no T.
    template <class T>
    T* CreateRow(const Engine::Template& source);
    LevelResultRow* CreateRow();
    CounterResultRow* CreateCounterRow();

    /// The sum of the amounts the rows settled on (a row still to count adds 0).
    int GetTotalCoinsAmount() const;
    /// Every row counts at once from its amount to round(multiplier × amount) (halves to
    /// even), and flies floor(multiplier × NumberOfCoins) icons; ends, raising
    /// MultiplyCoinsAmountOver, when the last row's count-up ends. No rows: nothing.
    Engine::Routine MultiplyCoinAmount(float multiplier);
    /// A 0.1 s glide of the list to its bottom, the horizontal position kept.
    void ScrollToBottom();

protected:
    void Awake() override { Clear(); }

private:
    Engine::SceneObject* Instantiate(const Engine::Template& source);
    static void ReportMissingRow(const Engine::Template& source);

    std::vector<Engine::Ref<LevelResultRow>> _rows;
};

template <class T>
T* CustomLevelResultPanel::CreateRow(const Engine::Template& source) {
    Engine::SceneObject* object = Instantiate(source);
    T* row = object ? object->GetComponentInChildren<T>(true) : nullptr;
    if (!row) {
        ReportMissingRow(source);
        return nullptr;
    }
    ScrollToBottom();
    _rows.emplace_back(row);
    return row;
}

} // namespace Tumbledome::UI
