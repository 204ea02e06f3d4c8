/*
 * Builds the list of saved matches as a closed overlay, and the menu button that leads to it. The
 * screen component reaches the disk through two functions handed to it here: ListSaved reads the
 * kept replays and Export writes one out and reports the outcome. A fixed set of row widgets is
 * made once and stored in screen.rows, and their buttons call back into the screen with the row's
 * index. The screen must therefore exist before the rows are built.
 */
#include "content/ReplaysScreenBuilder.h"

#include "content/ScreenWidgets.h"
#include "content/replay/ReplayExport.h"
#include "content/replay/ReplayListing.h"
#include "engine/core/Log.h"
#include "engine/platform/WebPage.h"
#include "engine/prefs/Preferences.h"
#include "ui/screens/ReplaysScreen.h"

#include <fmt/format.h>

namespace Content {

namespace {

using namespace Widgets;

constexpr Engine::Rgba kBackdrop{0.0f, 0.0f, 0.0f, 0.55f};
constexpr Engine::Rgba kBoxColour{kPanelColour.r, kPanelColour.g, kPanelColour.b, 0.95f};
constexpr Engine::Rgba kDim{0.85f, 0.85f, 0.9f, 1.0f};
constexpr Vec2 kBox{620.0f, 660.0f};
constexpr std::size_t kRowsPerPage = 4;
constexpr float kFirstRowTop = 152.0f;
constexpr float kRowHeight = 76.0f;
constexpr float kRowGap = 4.0f;

// The data folder is the store's: a watched replay's store is a folder of its own.
std::filesystem::path DataFolder() { return Engine::Preferences::Current().File().parent_path(); }

// The folder is looked up and read again at each call, so the result follows the store in use at
// that moment. The braces fill Entry by position: file, time, stage, won.
std::vector<UI::ReplaysScreen::Entry> ListSaved() {
    std::vector<UI::ReplaysScreen::Entry> entries;
    for (const SavedMatch& match : SavedMatches(DataFolder()))
        entries.push_back({match.file.string(), match.recordedAt, match.stage, match.won});
    return entries;
}

// A folder under the home folder is said from "~", as the player knows it.
std::string Shown(const std::filesystem::path& folder) {
    // The comparison is on the text of the paths and does not touch the disk. With HOME at
    // /home/me, /home/me/Downloads gives "Downloads" and is shown as ~/Downloads, while /srv/out
    // gives "../../srv/out" and is shown in full. An unset or empty HOME also leaves the full
    // path.
    const char* home = std::getenv("HOME");
    const std::filesystem::path relative = home && *home ? folder.lexically_relative(home) : std::filesystem::path();
    if (relative.empty() || *relative.begin() == "..") return folder.string();
    return (std::filesystem::path("~") / relative).string();
}

void Export(UI::ReplaysScreen& screen, const UI::ReplaysScreen::Entry& entry) {
    const std::filesystem::path folder = DownloadFolder();
    const ExportedReplay done = ExportReplay(entry.file, entry.recordedAt, folder);
    // A non-empty problem is the sign of failure. Its text goes to the log alone; the player gets
    // a fixed, translated sentence.
    if (!done.problem.empty()) {
        Engine::Log::Warning(fmt::format("The replay is not exported: {}", done.problem), Engine::LogCategory::Save);
        screen.Say(Tx("The replay could not be exported."));
        return;
    }
    Engine::Log::Message(fmt::format("Exported the replay {} to {}", entry.file, done.where),
                         Engine::LogCategory::Save);
    // In the browser the place is passed on as it is. On a desktop it is split: the folder fills
    // {0} in its short form, and the file name travels separately.
    if (Engine::WebPage::InBrowser()) {
        screen.Say(Tx("Downloaded as"), {}, done.where);
    } else {
        const std::filesystem::path file(done.where);
        screen.Say(Tx("Saved in {0} as"), Shown(file.parent_path()), file.filename().string());
    }
}

// The index is a slot on the page, 0 to 3, not a position in the whole list, and the listeners
// keep their own copy of it. Tops fall at 152, 232, 312 and 392. Across the 580 wide row the
// labels end at 300, where WATCH begins, and EXPORT runs from 436 to 572.
void BuildRow(SceneObject& box, UI::ReplaysScreen& screen, std::size_t index) {
    const float top = kFirstRowTop + static_cast<float>(index) * (kRowHeight + kRowGap);
    SceneObject& row = WidgetObject(box, fmt::format("Row{}", index).c_str(), TopCentre(top, {580, kRowHeight}));
    Panel(row, {1.0f, 1.0f, 1.0f, 0.06f}, false, Engine::kSpriteRounded);
    UI::ReplaysScreen::Row widgets;
    widgets.root = Engine::Ref<SceneObject>(row);
    widgets.when = &Label(row, "When", At({0, 1}, {0, 1}, {10, -2}, {290, 36}), "", kGold);
    widgets.what = &Label(row, "What", At({0, 0}, {0, 0}, {10, 2}, {290, 36}));
    const std::string watchName = fmt::format("{}{}", kReplayWatchButtonName, index);
    auto& watch = MakeButton(row, watchName.c_str(), At({1, 0.5f}, {1, 0.5f}, {-150, 0}, {130, 64}), Tx("WATCH"));
    watch.onClick.AddListener([&screen, index] { screen.Watch(index); });
    const std::string exportName = fmt::format("{}{}", kReplayExportButtonName, index);
    auto& exporting = MakeButton(row, exportName.c_str(), At({1, 0.5f}, {1, 0.5f}, {-8, 0}, {136, 64}), Tx("EXPORT"));
    exporting.onClick.AddListener([&screen, index] { screen.Export(index); });
    widgets.watch = &watch;
    widgets.exportButton = &exporting;
    // Rows are pushed in the order they are built, so screen.rows[i] is the row whose buttons pass
    // i.
    screen.rows.push_back(widgets);
}

} // namespace

UI::ReplaysScreen& BuildReplaysScreen(SceneObject& canvas) {
    SceneObject& root = WidgetObject(canvas, kReplaysScreenName, Stretched());
    Panel(root, kBackdrop, true);
    SceneObject& box = WidgetObject(root, "Box", At({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, kBox));
    Panel(box, kBoxColour, false, Engine::kSpriteRounded);
    auto& screen = root.AddComponent<UI::ReplaysScreen>();
    screen.list = ListSaved;
    screen.exporter = Export;
    Label(box, "Title", TopCentre(18, {500, 66}), Tx("REPLAYS"), kGold);
    // The browser brings a file in through its picker; a desktop drops it onto the window.
    if (Engine::WebPage::InBrowser()) {
        MakeButton(box, kReplaysImportButtonName, TopCentre(90, {260, 56}), Tx("IMPORT"))
            .onClick.AddListener(&screen, &UI::ReplaysScreen::Import);
    } else {
        Label(box, "DropHint", TopCentre(94, {560, 48}), Tx("Drop a replay file onto the window to add it."), kDim);
    }
    for (std::size_t i = 0; i < kRowsPerPage; ++i) BuildRow(box, screen, i);
    // Lies from 192 to 252, across the first two rows, so it is readable only while those are
    // hidden.
    screen.emptyText = &Label(box, "Empty", TopCentre(kFirstRowTop + 40, {540, 60}), Tx("No saved matches yet."), kDim);
    // The rows end at 152 + 4 * 80 = 472. The second message line then spans 509 to 545, and the
    // controls at the bottom start at 660 - 20 - 84 = 556, so a fifth row or a taller one needs a
    // taller box.
    const float messageTop = kFirstRowTop + kRowsPerPage * (kRowHeight + kRowGap);
    screen.messageText = &Label(box, "Message", TopCentre(messageTop, {580, 36}), "", kWhite);
    screen.messageDetail = &Label(box, "MessageDetail", TopCentre(messageTop + 37, {580, 36}), "", kWhite);
    auto& previous = MakeButton(box, kReplaysPreviousButtonName, At({0, 0}, {0, 0}, {20, 20}, {84, 84}), "<");
    previous.onClick.AddListener(&screen, &UI::ReplaysScreen::PreviousPage);
    screen.pageText = &Label(box, "Page", At({0, 0}, {0, 0}, {108, 20}, {110, 84}), "1 / 1");
    auto& next = MakeButton(box, kReplaysNextButtonName, At({0, 0}, {0, 0}, {222, 20}, {84, 84}), ">");
    next.onClick.AddListener(&screen, &UI::ReplaysScreen::NextPage);
    screen.previousButton = &previous;
    screen.nextButton = &next;
    MakeButton(box, kReplaysBackButtonName, At({1, 0}, {1, 0}, {-20, 20}, {260, 84}), Tx("BACK"))
        .onClick.AddListener(&screen, &UI::ReplaysScreen::Close);
    root.SetActive(false);
    return screen;
}

Engine::Button& MakeMenuReplaysButton(SceneObject& menuContent) {
    // At the right edge's middle: clear of the header and the controls below it in a
    // landscape window, in the open water of an upright phone's.
    return MakeButton(menuContent, kMenuReplaysButtonName, At({1, 0.5f}, {1, 0.5f}, {-24, 0}, {220, 72}),
                      Tx("REPLAYS"));
}

} // namespace Content
