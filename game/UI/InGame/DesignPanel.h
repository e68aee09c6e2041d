#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/events/Subscriptions.h"

namespace engine {
class ScrollRect;
}

namespace game {

class DesignPreviewUI;
class QuestionPanel;
struct RoomDesign;

// The horizontal list of designs the player paints the room in.
//
// It sits on the scroll view's content and lays its entries out in a row, left to right, with
// the content as wide as the row. It hears "OnDesignUnlocked" while enabled.
class DesignPanel final : public engine::Component {
public:
    // Reference units around and between the entries.
    static constexpr float kPadding = 36.0f;
    static constexpr float kSpacing = 28.0f;

    // Rebuilds the entries, one per design (id = index); selects none.
    void Initialize(std::vector<const RoomDesign*> designs);
    // Selects an entry and tells the handler at once.
    void SelectPreview(int id);
    void ResetScroll();
    // A design the coins can pay for is bought once the player agrees to the price (at once
    // without a question panel), and then selected; one they cannot pay for is refused.
    void TryUnlockDesign(int id);
    // The question asked before spending coins; may be null.
    void SetQuestion(QuestionPanel* question);
    // How the player sees a design's name: "Norse02" is "Norse 2", "Retro01" just "Retro".
    [[nodiscard]] static std::string DisplayName(const std::string& designName);
    // The one handler of DesignSelectionChanged; an empty function detaches it.
    void SetDesignSelectionChanged(std::function<void(int)> handler);

    // Scene settings: the template of one entry (its root carries the DesignPreviewUI) and
    // the scroll view the panel is the content of.
    void SetPreviewPrefab(engine::Template previewPrefab);
    void SetScrollRect(engine::ScrollRect* scrollRect);

    void OnDesignUnlocked(const std::string& designName);

    // The entries, index = id.
    [[nodiscard]] std::vector<DesignPreviewUI*> CurrentItems() const;
    // The entry last selected; kept across Initialize.
    [[nodiscard]] int SelectedId() const noexcept { return _selectedId; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    [[nodiscard]] DesignPreviewUI* Entry(int id) const;
    // Places entry `index` in the row.
    void Place(DesignPreviewUI& entry, int index) const;
    void Buy(int id);
    void FitContent() const;

    engine::Template _previewPrefab;
    engine::Ref<engine::ScrollRect> _scrollRect;
    engine::Ref<QuestionPanel> _question;
    std::vector<engine::Ref<DesignPreviewUI>> _currentItems;
    std::vector<const RoomDesign*> _designs;
    int _selectedId{0};
    std::function<void(int)> _designSelectionChanged;
    engine::Subscriptions _subscriptions;
};

}  // namespace game
