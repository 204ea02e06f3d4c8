/*
 * Connects the replays screen's two events to the shelf of kept replays. An import goes from the
 * picker's callback through ImportReplayFile, which keeps the file and reports the outcome in the
 * log and on the screen. A choice to watch goes through Watch, which either reloads the page or
 * leaves the file's name in one process-wide slot; WatchChosen peeks at that slot and
 * TakeChosenWatch empties it.
 */
#include "app/MenuReplays.h"

#include "content/replay/ReplayFile.h"
#include "content/replay/ReplayImport.h"
#include "content/replay/ReplayShelf.h"
#include "engine/core/Log.h"
#include "engine/platform/WebPage.h"
#include "foundation/i18n/Localization.h"
#include "ui/screens/ReplaysScreen.h"

#include <fmt/format.h>

#include <utility>

namespace App {

namespace {

using Tumbledome::I18n::Tx;
using Tumbledome::UI::ReplaysScreen;

// A function-local static, made on first use; it belongs to no world, so a choice outlives the
// world whose screen made it.
std::optional<std::string>& Chosen() {
    static std::optional<std::string> chosen;
    return chosen;
}

// Only the address matters, as the key the handlers are added under; the value is not read.
int gHandlerTag = 0;

void Watch(const std::filesystem::path& dataDir, const std::string& file) {
    // Only a kept replay is watched from the menu, by its number: nothing else of the path
    // reaches the page's address.
    const auto number = Content::KeptReplayNumber(file);
    if (!number) return;
    if (Engine::WebPage::ReloadWith("watch", std::to_string(*number))) return;
    // Looked up on the shelf again, so a replay no longer there leaves the slot as it was.
    if (KeptReplayNumbered(dataDir, *number)) Chosen() = file;
}

} // namespace

void ImportReplayFile(Engine::World& world, const std::filesystem::path& file, const std::filesystem::path& dataDir,
                      const Content::RuntimeOptions& options) {
    // Two accounts of one failure: the problem text goes to the log, while the refusal picks the
    // translated words for the screen.
    Content::ImportRefusal refusal = Content::ImportRefusal::None;
    const std::string problem = Content::ImportReplay(file, dataDir, options, TD_VERSION, &refusal);
    if (problem.empty()) {
        Engine::WebPage::SaveFilesNow();
        Engine::Log::Message(fmt::format("{}: kept among the saved replays", file.string()), Engine::LogCategory::Save);
    } else {
        Engine::Log::Warning(fmt::format("{}: {}; the replay is not kept", file.string(), problem),
                             Engine::LogCategory::Save);
    }
    ReplaysScreen* screen = world.FindObjectOfType<ReplaysScreen>(true);
    // Without a screen the log line alone tells the outcome.
    if (!screen) return;
    screen->Refresh();
    switch (refusal) {
    case Content::ImportRefusal::None:
        screen->Say(Tx("Replay added."));
        break;
    case Content::ImportRefusal::Unusable:
        screen->Say(Tx("Not added:"), Tx("The file is damaged or is not a replay."));
        break;
    case Content::ImportRefusal::OtherGame:
        screen->Say(Tx("Not added:"), Tx("It was made by another version of the game."));
        break;
    case Content::ImportRefusal::NotSaved:
        screen->Say(Tx("Not added:"), Tx("It could not be saved."));
        break;
    }
}

void HearReplaysScreen(Engine::World& world, const std::filesystem::path& dataDir,
                       const Content::RuntimeOptions& options) {
    const Engine::HandlerKey key = Engine::HandlerKey::Tagged(&gHandlerTag);
    // The handlers run after this call has returned, so they hold copies of the folder and
    // options; the world is held by reference and must outlive them.
    ReplaysScreen::WatchChosen.Add(key, [dataDir](std::string file) { Watch(dataDir, file); });
    ReplaysScreen::ImportChosen.Add(key, [&world, dataDir, options] {
        // The browser's picker copies the file to a path of its own; a file larger than
        // any replay is refused unread.
        Engine::WebPage::ChooseFile(
            Content::kMaxReplayBytes, [&world, dataDir, options](const std::string& path, bool tooLarge) {
                // An empty path imports nothing; the size refusal is tested separately, since it
                // comes as a flag.
                if (!path.empty()) ImportReplayFile(world, path, dataDir, options);
                if (!tooLarge) return;
                if (auto* screen = world.FindObjectOfType<ReplaysScreen>(true))
                    screen->Say(Tx("Not added:"), Tx("The file is damaged or is not a replay."));
            });
    });
}

bool WatchChosen() { return Chosen().has_value(); }

// The exchange leaves the slot empty, so a second call returns none and the same choice is not
// played twice.
std::optional<std::string> TakeChosenWatch() { return std::exchange(Chosen(), std::nullopt); }

std::optional<std::filesystem::path> KeptReplayNumbered(const std::filesystem::path& dataDir,
                                                        unsigned long long number) {
    for (const auto& file : Content::KeptReplays(dataDir)) {
        if (Content::KeptReplayNumber(file) == number) return file;
    }
    return std::nullopt;
}

} // namespace App
