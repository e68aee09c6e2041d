/*
 * Builds the row of design entries and carries a tap on one through to a selection or a purchase.
 * An id is an index into both the entries and the designs; Entry checks it against the entries,
 * which Initialize never makes longer than the design list, so an id that passes is valid for
 * both. A purchase runs from TryUnlockDesign, through the question if there is one, to Buy and the
 * player data. Buy only selects the design: the lock comes off when OnDesignUnlocked hears the
 * event.
 */
#include "game/UI/InGame/DesignPanel.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "engine/base/Log.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/InGame/Events/LevelEvents.h"
#include "game/InGame/Rooms/RoomDesign.h"
#include "game/Player/PlayerData.h"
#include "game/UI/Common/QuestionPanel.h"
#include "game/UI/InGame/DesignPreviewUI.h"

namespace game {

void DesignPanel::SetPreviewPrefab(engine::Template previewPrefab) {
    _previewPrefab = std::move(previewPrefab);
}

void DesignPanel::SetScrollRect(engine::ScrollRect* scrollRect) {
    _scrollRect = scrollRect;
}

void DesignPanel::SetDesignSelectionChanged(std::function<void(int)> handler) {
    _designSelectionChanged = std::move(handler);
}

void DesignPanel::OnEnable() {
    _subscriptions.Add(App().Events(), LevelEvents::OnDesignUnlocked, this,
                       &DesignPanel::OnDesignUnlocked);
}

void DesignPanel::OnDisable() {
    _subscriptions.Clear();
}

void DesignPanel::Initialize(std::vector<const RoomDesign*> designs) {
    engine::Scene& scene = gameObject().GetScene();
    for (const engine::Ref<DesignPreviewUI>& entry : _currentItems) {
        if (entry) scene.Destroy(entry->gameObject());
    }
    // Both lists are replaced before the template is checked, so without a template the panel
    // holds no entries and Entry answers null for every id.
    _currentItems.clear();
    _designs = std::move(designs);
    if (!_previewPrefab) {
        engine::Log::Error("Design panel has no entry template");
        return;
    }
    const std::vector<std::string>& unlocked = PlayerData::Instance().UnlockedDesigns;
    for (std::size_t id = 0; id < _designs.size(); ++id) {
        const RoomDesign& design = *_designs[id];
        engine::GameObject& made = scene.Instantiate(_previewPrefab, &transform());
        auto* entry = made.GetComponent<DesignPreviewUI>();
        // Keeps ids equal to indexes even past a broken entry.
        _currentItems.emplace_back(entry);
        if (entry == nullptr) {
            engine::Log::Error("Design panel entry template has no DesignPreviewUI");
            continue;
        }
        // The player data keeps unlocked designs by name, not by id, so the lock state holds
        // whatever order the designs come in.
        const bool locked =
            std::find(unlocked.begin(), unlocked.end(), design.DesignName) == unlocked.end();
        entry->SetPreview(*this, static_cast<int>(id), locked, design.Cost, design.WallRollerColor,
                          design.FloorRollerColor);
        entry->Show();
        Place(*entry, static_cast<int>(id));
    }
    FitContent();
}

// Anchor and pivot are both at the left middle, so x is the distance from the content's left edge
// to the entry's. With entries 200 wide the step is 228, and entry 2 sits at 36 + 2 * 228 = 492.
// The step uses this entry's own width, so the row is even only when all entries are equally wide.
void DesignPanel::Place(DesignPreviewUI& entry, int index) const {
    engine::RectTransform& rect = engine::RectTransform::Of(entry.gameObject());
    rect.SetAnchors({0.0f, 0.5f}, {0.0f, 0.5f});
    rect.SetPivot({0.0f, 0.5f});
    const float step = rect.SizeDelta().x + kSpacing;
    rect.SetAnchoredPosition({kPadding + step * static_cast<float>(index), 0.0f});
}

// Must agree with Place: three entries 200 wide give 72 + 600 + 56 = 728, which is where entry 2
// ends (692) plus the right padding. Only the width changes; the height stays as the scene set it.
void DesignPanel::FitContent() const {
    float width = 2.0f * kPadding;
    for (const engine::Ref<DesignPreviewUI>& entry : _currentItems) {
        if (entry) width += engine::RectTransform::Of(entry->gameObject()).SizeDelta().x;
    }
    // The size is unsigned, so subtracting one from an empty list would wrap to a huge width.
    if (_currentItems.size() > 1) width += kSpacing * static_cast<float>(_currentItems.size() - 1);
    engine::RectTransform& content = engine::RectTransform::Of(gameObject());
    content.SetSizeDelta({width, content.SizeDelta().y});
}

// Null stands both for an id out of range and for an entry made without its component, so callers
// need a single test.
DesignPreviewUI* DesignPanel::Entry(int id) const {
    if (id < 0 || id >= static_cast<int>(_currentItems.size())) return nullptr;
    return _currentItems[static_cast<std::size_t>(id)].Get();
}

// Broken entries stay in the result as null, which keeps index equal to id; callers must check
// each pointer.
std::vector<DesignPreviewUI*> DesignPanel::CurrentItems() const {
    std::vector<DesignPreviewUI*> entries;
    for (const engine::Ref<DesignPreviewUI>& entry : _currentItems) entries.push_back(entry.Get());
    return entries;
}

void DesignPanel::SelectPreview(int id) {
    DesignPreviewUI* chosen = Entry(id);
    if (chosen == nullptr) {
        engine::Log::Error("Design panel has no entry " + std::to_string(id) + " to select");
        return;
    }
    // Also when it is the chosen one: its frame fades out and in again. The id kept from an
    // earlier list may point past this one's end.
    if (DesignPreviewUI* previous = Entry(_selectedId)) previous->Unselect();
    // Stored before the handler runs, so a handler that reads SelectedId gets the new id.
    _selectedId = id;
    chosen->Select();
    if (_designSelectionChanged) _designSelectionChanged(id);
}

void DesignPanel::ResetScroll() {
    if (_scrollRect) _scrollRect->SetHorizontalNormalizedPosition(0.0f);
}

void DesignPanel::SetQuestion(QuestionPanel* question) {
    _question = question;
}

// Walks back over the trailing digits: for "Norse02" it stops at 5, leaving "Norse" and the number
// 2. A name without trailing digits, or made of digits alone, comes back unchanged. The number
// must fit an int, since std::stoi throws otherwise.
std::string DesignPanel::DisplayName(const std::string& designName) {
    std::size_t digits = designName.size();
    while (digits > 0 && std::isdigit(static_cast<unsigned char>(designName[digits - 1])) != 0)
        --digits;
    const std::string base = designName.substr(0, digits);
    if (digits == designName.size() || base.empty()) return designName;
    const int number = std::stoi(designName.substr(digits));
    return number <= 1 ? base : base + " " + std::to_string(number);
}

void DesignPanel::TryUnlockDesign(int id) {
    DesignPreviewUI* entry = Entry(id);
    if (entry == nullptr) return;
    const RoomDesign& design = *_designs[static_cast<std::size_t>(id)];
    const PlayerData& player = PlayerData::Instance();
    // Coins equal to the cost are enough. This test only chooses between refusing and asking; the
    // balance is spent, or not, in Buy.
    if (player.Coins < design.Cost) {
        entry->RefuseUnlock();
        return;
    }
    if (!_question) {
        Buy(id);
        return;
    }
    // The answer comes later and calls back through this pointer, so the panel must outlive an
    // open question.
    _question->Ask(
        "Unlock " + DisplayName(design.DesignName) + " for " + std::to_string(design.Cost) + "?",
        "You have " + std::to_string(player.Coins) + " coins.", "unlock", [this, id] { Buy(id); });
}

void DesignPanel::Buy(int id) {
    // The list may have been rebuilt while the question was open.
    if (Entry(id) == nullptr) return;
    const RoomDesign& design = *_designs[static_cast<std::size_t>(id)];
    // The player data decides; what was bought is what the player wants to paint with.
    if (PlayerData::Instance().UnlockDesign(design.DesignName, design.Cost)) SelectPreview(id);
}

void DesignPanel::OnDesignUnlocked(const std::string& designName) {
    const auto found =
        std::find_if(_designs.begin(), _designs.end(),
                     [&](const RoomDesign* design) { return design->DesignName == designName; });
    if (found == _designs.end()) return;
    // The position in the design list is the id. A name that is not in this list is ignored above,
    // as the event may concern a design shown elsewhere.
    if (DesignPreviewUI* entry = Entry(static_cast<int>(found - _designs.begin()))) entry->Unlock();
}

}  // namespace game
