#pragma once
// The saved matches, opened from the main menu: a page of rows, newest first, each with
// the match's date, stage and result, a control to watch it and one to export it to a
// file; the previous and next pages; and how to bring a replay in (the browser's import
// control, which picks a file, or natively a file dropped onto the window). A line under
// the list says what the last export or import did. The back control (and a back press)
// closes it.
//
// The screen knows nothing of files: the list and the export come from its builder, and
// watching and importing, which the window's run does (it changes runtimes, or asks the
// page for a file), are raised as WatchChosen and ImportChosen.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/WorldEvent.h"
#include "foundation/i18n/Localization.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Engine {
class Button;
class SceneObject;
class TextLabel;
} // namespace Engine

namespace Tumbledome::UI {

class ReplaysScreen : public Engine::Component {
public:
    /// A saved match as listed.
    struct Entry {
        std::string file;
        std::int64_t recordedAt = 0; ///< seconds since 1970 (UTC)
        int stage = -1;              ///< 0 first turn .. 3 final; -1 unknown
        bool won = false;
    };
    /// One row's widgets.
    struct Row {
        Engine::Ref<Engine::SceneObject> root;
        Engine::Ref<Engine::TextLabel> when;
        Engine::Ref<Engine::TextLabel> what;
        Engine::Ref<Engine::Button> watch;
        Engine::Ref<Engine::Button> exportButton;
    };

    std::vector<Row> rows;
    Engine::Ref<Engine::TextLabel> pageText;
    Engine::Ref<Engine::Button> previousButton;
    Engine::Ref<Engine::Button> nextButton;
    Engine::Ref<Engine::TextLabel> emptyText;
    Engine::Ref<Engine::TextLabel> messageText;   ///< the message's first line
    Engine::Ref<Engine::TextLabel> messageDetail; ///< its second line (after a "\n"), if any
    /// The saved matches, newest first.
    std::function<std::vector<Entry>()> list;
    /// Exports one; says on the screen what it did.
    std::function<void(ReplaysScreen&, const Entry&)> exporter;

    /// The player chose to watch the saved match in this file.
    static inline Engine::WorldEvent<std::string> WatchChosen;
    /// The player asked to bring a replay in from a file (the browser's import control).
    static inline Engine::WorldEvent<> ImportChosen;

    /// The menu's control: shows the list from its first page.
    void Show();
    /// The back control.
    void Close();
    bool IsOpen() const;
    /// Reads the list again and shows the page (after an import, say).
    void Refresh();
    void NextPage();
    void PreviousPage();
    /// The controls of row `row` of the page shown.
    void Watch(std::size_t row);
    void Export(std::size_t row);
    void Import();
    /// Shows the message `line` (with `value` for its {0}) and under it `detail` as it is
    /// (a file's name).
    void Say(I18n::Key line, std::string value = {}, std::string detail = {});
    /// Shows the message `line` and under it the message `detail`.
    void Say(I18n::Key line, I18n::Key detail);

    const std::vector<Entry>& Entries() const { return _entries; }
    int Page() const { return _page; }
    int PageCount() const;
    /// "2027-01-05 14:30": the local date and time of `recordedAt`.
    static std::string DateText(std::int64_t recordedAt);
    /// The message key of a stage's name (empty for an unknown one).
    static std::string_view StageName(int stage);

private:
    void ShowPage();
    const Entry* EntryAt(std::size_t row) const;

    std::vector<Entry> _entries;
    int _page = 0;
};

} // namespace Tumbledome::UI
