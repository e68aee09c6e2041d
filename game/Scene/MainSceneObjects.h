/*
 * Gathers raw pointers to the scene's views, buttons and controllers in one plain struct, so that
 * outside code can drive the game without searching for them. MainScene keeps one instance by
 * value and lends it through Objects() as a const reference. That const covers the pointers only:
 * a caller can't reseat them but can still call non-const methods on what they point to. The
 * struct has no destructor and deletes nothing, so copying it copies addresses and doesn't extend
 * any object's life.
 */
#pragma once

#include <array>

#include "game/Scene/Screens/MyLevelsScreen.h"

namespace engine {
// Forward declarations are enough because the struct holds only pointers to these classes; code
// that calls through one must include that class's own header.
class Button;
class Text;
class Camera;
class FocusRing;
class LocalAdNetwork;
class NavigationGraph;
class View;
}  // namespace engine

namespace game {

class Bootstrapper;
class CoinsUI;
class DesignPanel;
class GameManager;
class HousePreviewTapHandler;
class ItemsMovementManager;
class LevelProgressBar;
class MetaHouse;
class MetaHouseEntry;
class MetaHouseKeys;
class MyLevelsPanel;
class NextButton;
class PhaseManager;
class QuestionPanel;
class RateController;
class SaveNotice;
class ScreenshotButton;
class KeyboardPlay;
class SelectionButtons;
class SettingsPanel;
class TapForPaintPanel;
class TutorialStage;

// The main scene's parts that tests and the autoplayer act on, as a player's finger would.
struct MainSceneObjects {
    // Each pointer starts null, so a default-made struct holds no stray addresses and an unset
    // part can be told by a null test.
    engine::NavigationGraph* graph{nullptr};
    Bootstrapper* bootstrapper{nullptr};
    GameManager* gameManager{nullptr};
    PhaseManager* phaseManager{nullptr};
    ItemsMovementManager* itemsController{nullptr};
    KeyboardPlay* keyboard{nullptr};
    engine::FocusRing* focusRing{nullptr};
    SelectionButtons* selectionButtons{nullptr};
    engine::LocalAdNetwork* adNetwork{nullptr};

    engine::View* consentView{nullptr};
    engine::Button* consentAccept{nullptr};
    engine::Button* consentPrivacy{nullptr};
    engine::Button* consentTerms{nullptr};

    engine::View* townView{nullptr};
    engine::Text* townLevelLabel{nullptr};
    HousePreviewTapHandler* houseTap{nullptr};
    engine::View* hudView{nullptr};
    engine::Button* restartButton{nullptr};
    engine::Button* settingsButton{nullptr};
    CoinsUI* coinsUI{nullptr};
    LevelProgressBar* progressBar{nullptr};
    engine::View* designView{nullptr};
    DesignPanel* designPanel{nullptr};
    engine::View* specialRoomPromptView{nullptr};  // instead of the design list
    TapForPaintPanel* paintPanel{nullptr};
    engine::View* winView{nullptr};
    NextButton* nextButton{nullptr};
    engine::Button* claimX2Button{nullptr};
    engine::Button* noThanksButton{nullptr};
    ScreenshotButton* shareButton{nullptr};
    engine::View* settingsView{nullptr};
    SettingsPanel* settingsPanel{nullptr};
    // "My levels" on the settings, and its list.
    engine::Button* myLevelsButton{nullptr};
    MyLevelsPanel* myLevels{nullptr};
    // Both arrays take their length from kRows, which is why MyLevelsScreen.h is included in full;
    // an index valid in one is valid in the other. The empty braces set every entry to null.
    std::array<engine::Button*, MyLevelsScreen::kRows> myLevelPlay{};
    std::array<engine::Button*, MyLevelsScreen::kRows> myLevelShare{};
    // The yes-or-no question asked before a restart or a purchase.
    QuestionPanel* question{nullptr};
    engine::Button* questionYes{nullptr};
    engine::Button* questionNo{nullptr};
    engine::View* rateView{nullptr};
    RateController* rateController{nullptr};
    engine::Button* rateLater{nullptr};
    engine::Button* saveRetry{nullptr};
    engine::Button* saveNewGame{nullptr};
    SaveNotice* saveNotice{nullptr};
    engine::Camera* mainCamera{nullptr};

    MetaHouseEntry* metaEntry{nullptr};
    engine::Button* metaHouseButton{nullptr};  // on the town view
    MetaHouse* metaHouse{nullptr};
    MetaHouseKeys* metaHouseKeys{nullptr};
    engine::View* metaHouseView{nullptr};
    engine::Button* metaBack{nullptr};
    engine::View* metaUpgradeView{nullptr};
    engine::Button* metaUpgrade{nullptr};
    engine::Button* metaUpgradeClose{nullptr};
    // Separate from coinsUI above, though of the same type; setting one leaves the other as it
    // was.
    CoinsUI* metaCoins{nullptr};

    // The four hints, in the order the tutorial shows them.
    std::array<TutorialStage*, 4> tutorial{};
};

}  // namespace game
