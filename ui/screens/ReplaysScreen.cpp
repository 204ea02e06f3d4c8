/*
 * Pages through the replay entries: Refresh takes them from the list callback into _entries, and
 * ShowPage spreads one page of them over the fixed rows. A row number has meaning only together
 * with _page, so Watch and Export look it up through EntryAt. The choices themselves are passed on
 * through events and the exporter callback.
 */
#include "ui/screens/ReplaysScreen.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"
#include "foundation/i18n/LocalizedText.h"

#include <fmt/format.h>

#include <algorithm>
#include <ctime>

namespace Tumbledome::UI {

using I18n::Localization;
using I18n::Tx;

std::string ReplaysScreen::DateText(std::int64_t recordedAt) {
    const auto seconds = static_cast<std::time_t>(recordedAt);
    std::tm local{};
    localtime_r(&seconds, &local);
    // std::tm counts years from 1900 and months from 0, so 125 and 0 print as 2025-01.
    return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                       local.tm_hour, local.tm_min);
}

std::string_view ReplaysScreen::StageName(int stage) {
    switch (stage) {
    case 0:
        return Tx("1st turn");
    case 1:
        return Tx("Quarter");
    case 2:
        return Tx("Semi Final");
    case 3:
        return Tx("Final");
    // An empty name makes ShowPage leave out the stage and its separator.
    default:
        return {};
    }
}

void ReplaysScreen::Show() {
    gameObject().SetActive(true);
    _page = 0;
    for (auto* label : {messageText.Get(), messageDetail.Get()}) {
        if (label) label->Text({});
    }
    Refresh();
}

void ReplaysScreen::Close() {
    if (IsOpen()) gameObject().SetActive(false);
}

bool ReplaysScreen::IsOpen() const { return gameObject().ActiveSelf(); }

int ReplaysScreen::PageCount() const {
    // At least one row is assumed, to avoid dividing by zero. The division rounds up: 11 entries
    // on 5 rows give (11 + 4) / 5 = 3 pages. An empty list still counts as one page, which keeps
    // the clamp in ShowPage valid.
    const auto perPage = std::max<std::size_t>(rows.size(), 1);
    return std::max(1, static_cast<int>((_entries.size() + perPage - 1) / perPage));
}

void ReplaysScreen::Refresh() {
    _entries = list ? list() : std::vector<Entry>{};
    ShowPage();
}

void ReplaysScreen::NextPage() {
    if (_page + 1 < PageCount()) ++_page;
    ShowPage();
}

void ReplaysScreen::PreviousPage() {
    if (_page > 0) --_page;
    ShowPage();
}

const ReplaysScreen::Entry* ReplaysScreen::EntryAt(std::size_t row) const {
    // With 5 rows, row 2 of page 1 is entry 7. The row is checked as well, since a number past the
    // last row would reach into the next page.
    const std::size_t index = static_cast<std::size_t>(_page) * rows.size() + row;
    return row < rows.size() && index < _entries.size() ? &_entries[index] : nullptr;
}

void ReplaysScreen::ShowPage() {
    // A refreshed list can be shorter than before, so the page is pulled back into range before
    // the rows are filled.
    _page = std::clamp(_page, 0, PageCount() - 1);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const Row& row = rows[i];
        const Entry* entry = EntryAt(i);
        if (row.root) row.root->SetActive(entry != nullptr);
        if (!entry) continue;
        if (row.when) row.when->Text(DateText(entry->recordedAt));
        if (row.what) {
            // The callback holds copies of the stage name and result, because Refresh replaces
            // _entries and with it the entry pointed to here.
            row.what->Source([stage = StageName(entry->stage), won = entry->won] {
                const std::string result = Localization::Text(won ? Tx("Win") : Tx("Fail"));
                return stage.empty() ? result : Localization::Text(stage) + " \u00b7 " + result;
            });
        }
    }
    if (emptyText) emptyText->gameObject().SetActive(_entries.empty());
    if (pageText) pageText->Text(fmt::format("{} / {}", _page + 1, PageCount()));
    if (previousButton) previousButton->Interactable(_page > 0);
    if (nextButton) nextButton->Interactable(_page + 1 < PageCount());
}

void ReplaysScreen::Watch(std::size_t row) {
    if (const Entry* entry = EntryAt(row)) WatchChosen.Invoke(entry->file);
}

void ReplaysScreen::Export(std::size_t row) {
    const Entry* entry = EntryAt(row);
    if (entry && exporter) exporter(*this, *entry);
}

void ReplaysScreen::Import() { ImportChosen.Invoke(); }

// Each line on a label of its own, so that each is sized as one line.
void ReplaysScreen::Say(I18n::Key line, std::string value, std::string detail) {
    if (messageText) I18n::Show(*messageText, line, std::move(value));
    if (messageDetail) messageDetail->Text(std::move(detail));
}

void ReplaysScreen::Say(I18n::Key line, I18n::Key detail) {
    if (messageText) I18n::Show(*messageText, line);
    if (messageDetail) I18n::Show(*messageDetail, detail);
}

} // namespace Tumbledome::UI
