/*
 * Lists the levels found in a folder and acts on the one whose button was pressed. ShowPanel reads
 * the folder into the entries, and ShowPage lays the current page of them over a fixed set of row
 * widgets. Play and Share get only a row number, which EntryOfRow turns back into an entry using
 * the same page, so what they act on matches what the row shows. Both open the level against the
 * content first and put a refusal in the notice. Configure and the setters have to run before the
 * list is opened.
 */
#include "game/UI/Common/MyLevelsPanel.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/View.h"
#include "game/Content/LevelCode.h"
#include "game/InGame/GameManager.h"
#include "game/InGame/Levels/SharedLevel.h"

namespace game {
namespace {

constexpr const char* kEmptyNotice = "No levels yet: make one in the editor";
// What two lines of a row hold; the rest of a reason is cut.
constexpr std::size_t kReasonBytes = 72;

// Keeps the result within 72 bytes, dots included: a plain 100-byte text is cut at 69 and gets
// three dots. If byte 69 continues a UTF-8 character, the cut moves back to where that character
// starts, so the result may be a little shorter.
std::string Shortened(std::string text) {
    if (text.size() <= kReasonBytes) return text;
    std::size_t cut = kReasonBytes - 3;
    // Not inside a character of several bytes.
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    text.resize(cut);
    return text + "...";
}

}  // namespace

void MyLevelsPanel::SetPanel(engine::GameObject* panel, engine::View* settingsView) {
    _panel = panel;
    _settingsView = settingsView;
    if (panel != nullptr) panel->SetActive(false);
}

void MyLevelsPanel::SetRows(std::vector<Row> rows) {
    _rows = std::move(rows);
}

void MyLevelsPanel::SetNotice(engine::Text* notice) {
    _notice = notice;
}

void MyLevelsPanel::SetPageButtons(engine::GameObject* previous, engine::GameObject* next) {
    _previous = previous;
    _next = next;
}

void MyLevelsPanel::Configure(std::filesystem::path folder,
                              std::shared_ptr<const ContentDatabase> content, GameManager* game,
                              Sharing sharing) {
    _folder = std::move(folder);
    _content = std::move(content);
    _game = game;
    _sharing = std::move(sharing);
}

void MyLevelsPanel::ShowPanel() {
    // Read afresh: the editor may have saved a level since the list was last open.
    _entries = MyLevelsFolder::Read(_folder);
    _page = 0;
    // An empty text also wipes what an earlier Play or Share left in the notice.
    Say(_entries.empty() ? kEmptyNotice : "");
    ShowPage();
    if (_panel) _panel->SetActive(true);
}

void MyLevelsPanel::HidePanel() {
    if (_panel) _panel->SetActive(false);
}

void MyLevelsPanel::NextPage() {
    // Stops at the last page. With 5 rows and 12 entries, page 1 may advance since 10 is below 12,
    // but page 2 may not since 15 is past the end.
    if (static_cast<std::size_t>(_page + 1) * _rows.size() >= _entries.size()) return;
    ++_page;
    ShowPage();
}

void MyLevelsPanel::PreviousPage() {
    if (_page == 0) return;
    --_page;
    ShowPage();
}

// Rows past the last entry are hidden, and the others are filled in full, as they may still show
// another page's level. The widgets of a row are used without a null check, so a Row must come
// complete.
void MyLevelsPanel::ShowPage() {
    for (int row = 0; row < static_cast<int>(_rows.size()); ++row) {
        const Row& slot = _rows[static_cast<std::size_t>(row)];
        const MyLevelsFolder::Entry* entry = EntryOfRow(row);
        slot.root->SetActive(entry != nullptr);
        if (entry == nullptr) continue;
        const bool usable = entry->draft.has_value();
        slot.name->SetText(entry->name);
        slot.problem->SetText(usable ? "" : Shortened("broken: " + entry->problem));
        slot.problem->gameObject().SetActive(!usable);
        slot.play->SetActive(usable);
        slot.share->SetActive(usable);
    }
    const std::size_t shown = (static_cast<std::size_t>(_page) + 1) * _rows.size();
    if (_previous) _previous->SetActive(_page > 0);
    if (_next) _next->SetActive(shown < _entries.size());
}

// Null for a row outside the set or past the last entry. The pointer leads into the entries, so it
// holds only until ShowPanel reads the folder again.
const MyLevelsFolder::Entry* MyLevelsPanel::EntryOfRow(int row) const {
    if (row < 0 || static_cast<std::size_t>(row) >= _rows.size()) return nullptr;
    const std::size_t index =
        static_cast<std::size_t>(_page) * _rows.size() + static_cast<std::size_t>(row);
    return index < _entries.size() ? &_entries[index] : nullptr;
}

void MyLevelsPanel::Say(const std::string& text) {
    if (_notice) _notice->SetText(text);
}

void MyLevelsPanel::Play(int row) {
    const MyLevelsFolder::Entry* entry = EntryOfRow(row);
    if (entry == nullptr || !entry->draft || !_content || !_game) return;
    const SharedLevel shared = SharedLevel::Open(*entry->draft, *_content);
    if (!shared.level) {
        Say("Cannot play " + entry->name + ": " + shared.error);
        return;
    }
    // The list and the settings close only once the level has opened; a refusal above leaves them
    // up with its reason in the notice.
    HidePanel();
    if (_settingsView) _settingsView->Hide();
    _game->PlayOutsideList(shared.level);
}

void MyLevelsPanel::Share(int row) {
    const MyLevelsFolder::Entry* entry = EntryOfRow(row);
    if (entry == nullptr || !entry->draft || !_content) return;
    // Only a level that can be played is worth a link: the one who opens it would be refused.
    const SharedLevel shared = SharedLevel::Open(*entry->draft, *_content);
    if (!shared.level) {
        Say("Cannot share " + entry->name + ": " + shared.error);
        return;
    }
    // Encoding can fail even for a playable level; an empty code marks that.
    const LevelCode::Encoded encoded = LevelCode::Encode(*entry->draft);
    if (encoded.code.empty()) {
        Say("Cannot share " + entry->name + ": " + encoded.error);
        return;
    }
    Say(_sharing ? _sharing(encoded.code) : "This game cannot share levels");
}

}  // namespace game
