/*
 * Builds the whole game scene in code, wires its parts together and then lets the bootstrapper
 * start it. Build loads the settings, and on failure reports through the caller's error list and
 * gives null; otherwise it creates cameras, controls, ads, screens, the meta house and the phases
 * in an order where each part finds what it depends on already made. The MainScene object owns the
 * sound, vibration, analytics and share services and registers them globally until it is
 * destroyed, while the game objects belong to the app's scene. Pointers to the parts needed later
 * are gathered in one MainSceneObjects along the way.
 */
#include "game/Scene/MainScene.h"

#include <algorithm>
#include <chrono>
#include <cstdint>

#include "engine/audio/SoundBank.h"
#include "engine/base/Log.h"
#include "engine/core/Application.h"
#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Clipboard.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraBrain.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/VirtualCamera.h"
#include "engine/services/ads/LocalAdNetwork.h"
#include "engine/services/analytics/AnalyticsService.h"
#include "engine/services/share/PlatformShare.h"
#include "engine/services/social/SocialService.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/FocusRing.h"
#include "engine/ui/Font.h"
#include "engine/ui/NavigationGraph.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/View.h"
#include "game/Ads/AdsManager.h"
#include "game/Ads/AdsSettings.h"
#include "game/Content/ContentDatabase.h"
#include "game/Content/LinkSettings.h"
#include "game/Content/MetaHouseContent.h"
#include "game/Content/SceneLayout.h"
#include "game/Editor/MyLevelsFolder.h"
#include "game/InGame/ChoiceRoomSetPhase.h"
#include "game/InGame/Controls/KeyboardPlay.h"
#include "game/InGame/GameManager.h"
#include "game/InGame/Items/ItemsMovementManager.h"
#include "game/InGame/Levels/ChoosingRoomDesignPhase.h"
#include "game/InGame/Levels/DecoratePhase.h"
#include "game/InGame/Levels/LevelCompletePhase.h"
#include "game/InGame/Levels/LevelData.h"
#include "game/InGame/Levels/LevelLoadingPhase.h"
#include "game/InGame/Levels/LevelManager.h"
#include "game/InGame/Levels/TownPhase.h"
#include "game/InGame/PhaseManager.h"
#include "game/InGame/Rooms/RoomData.h"
#include "game/InGame/Town/HouseTemplates.h"
#include "game/InGame/VFX/LevelFinishVFX.h"
#include "game/Initialization/Bootstrapper.h"
#include "game/Looks/LookLibrary.h"
#include "game/Player/ComfortSettings.h"
#include "game/Player/PlayerData.h"
#include "game/Scene/CameraShots.h"
#include "game/Scene/DecorationControls.h"
#include "game/Scene/MetaHouseEntry.h"
#include "game/Scene/MetaHouseScene.h"
#include "game/Scene/RoomFraming.h"
#include "game/Scene/SceneLayers.h"
#include "game/Scene/ScreenFraming.h"
#include "game/Scene/ScreenKit.h"
#include "game/Scene/Screens/CoinFlightScreen.h"
#include "game/Scene/Screens/ConsentScreen.h"
#include "game/Scene/Screens/DesignScreen.h"
#include "game/Scene/Screens/HudScreen.h"
#include "game/Scene/Screens/PaintTools.h"
#include "game/Scene/Screens/QuestionScreen.h"
#include "game/Scene/Screens/RateScreen.h"
#include "game/Scene/Screens/SaveProblemScreen.h"
#include "game/Scene/Screens/ScreenWidgets.h"
#include "game/Scene/Screens/SettingsScreen.h"
#include "game/Scene/Screens/ShareButtonScreen.h"
#include "game/Scene/Screens/SpecialRoomPromptScreen.h"
#include "game/Scene/Screens/StartPromptScreen.h"
#include "game/Scene/Screens/TownScreen.h"
#include "game/Scene/Screens/TutorialScreen.h"
#include "game/Scene/Screens/WinScreen.h"
#include "game/Sounds/SoundManager.h"
#include "game/Sounds/VibrationManager.h"
#include "game/Tutorials/TutorialFirstStage.h"
#include "game/Tutorials/TutorialFourthStage.h"
#include "game/Tutorials/TutorialSecondStage.h"
#include "game/Tutorials/TutorialThirdStage.h"
#include "game/UI/Common/MyLevelsPanel.h"
#include "game/UI/Common/QuestionPanel.h"
#include "game/UI/Common/SettingsPanel.h"
#include "game/UI/Common/UiArt.h"
#include "game/UI/InGame/DesignPanel.h"
#include "game/UI/InGame/NextButton.h"
#include "game/UI/InGame/RestartQuestion.h"
#include "game/UI/InGame/SelectionButtons.h"
#include "game/UI/InGame/TapForPaintPanel.h"
#include "game/UI/InGame/UIController.h"
#include "game/UI/InGame/WinPanelUI.h"
#include "game/UI/Rate/RateController.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Vector3;

// The desktop's way to share a level: its code on the clipboard, and in the log for a terminal.
std::string CopyLevelCode(const std::string& code) {
    // Logged before the clipboard is tried, so the code can still be had when there is no
    // clipboard or the copy fails; the returned sentence says which way it went.
    engine::Log::Info("[MyLevels] level code " + code);
    engine::Clipboard* clipboard = engine::Clipboard::Shared();
    if (clipboard != nullptr && clipboard->Copy(code)) return "Level code copied to the clipboard";
    return "The code could not be copied; the log has it";
}

// The largest room of the content, centred as the loading phase centres rooms.
RoomFraming LargestRoomFraming(const ContentDatabase& content) {
    // Each side starts at 1, so content without rooms still gives a box that is not flat. The
    // sides are maximised separately: with cells of 1, rooms of 6 x 3 x 4 and 4 x 3 x 7 give 6 x 3
    // x 7, which holds both though it is the size of neither.
    float width = 1.0f;
    float height = 1.0f;
    float depth = 1.0f;
    for (const auto& [id, room] : content.rooms) {
        const float cell = room->CellSize();
        width = std::max(width, cell * static_cast<float>(room->RoomSize().x));
        height = std::max(height, cell * static_cast<float>(room->RoomSize().y));
        depth = std::max(depth, cell * static_cast<float>(room->RoomSize().z));
    }
    return RoomFraming::Enclosing(width, height, depth);
}

// Plain pointers into the scene, which owns the cameras; the set is only carried from AddCameras
// to the rest of Build.
struct Cameras {
    engine::VirtualCamera* room{nullptr};
    engine::VirtualCamera* town{nullptr};
    ScreenFraming* roomFraming{nullptr};
    ScreenFraming* townFraming{nullptr};
    engine::Camera* main{nullptr};
    engine::Transform* hand{nullptr};
};

// The rig tagged "CameraHand" carries both virtual cameras, so the town's and the win screen's
// sways turn whichever is live; the real camera follows the live one through the brain. Each
// virtual camera keeps its subject clear of the interface through its framing.
Cameras AddCameras(engine::Scene& scene, const RoomFraming& framing, float aspect,
                   const SceneLayout::Camera& layout) {
    Cameras cameras;
    GameObject& hand = scene.CreateGameObject("CameraHand");
    hand.SetTag("CameraHand");
    cameras.hand = &hand.transform();

    GameObject& roomCamera = scene.CreateGameObject("RoomCamera", &hand.transform());
    // Moves the virtual camera's transform as well as giving the size; both are reused for the
    // real camera below.
    const float roomSize = framing.FitCamera(roomCamera.transform(), aspect);
    cameras.room = &roomCamera.AddComponent<engine::VirtualCamera>();
    cameras.room->SetOrthographicSize(roomSize);
    // Ranks above the town camera's 0, so the room's is the live one to begin with.
    cameras.room->SetPriority(1);
    cameras.roomFraming = &roomCamera.AddComponent<ScreenFraming>();

    GameObject& townCamera = scene.CreateGameObject("TownCamera", &hand.transform());
    // Placed and sized by its framing from the first frame on.
    townCamera.transform().SetRotation(RoomFraming::ViewRotation());
    cameras.town = &townCamera.AddComponent<engine::VirtualCamera>();
    cameras.town->SetPriority(0);
    cameras.townFraming = &townCamera.AddComponent<ScreenFraming>();

    GameObject& main = scene.CreateGameObject("Main Camera");
    main.SetTag("MainCamera");
    cameras.main = &main.AddComponent<engine::Camera>();
    cameras.main->SetProjection(engine::Camera::Projection::Orthographic);
    cameras.main->SetBackgroundColor(layout.background);
    cameras.main->SetClipPlanes(layout.nearClip, layout.farClip);
    // The real camera starts with the room camera's size, position and rotation, so it already
    // frames the room before the brain first moves it.
    cameras.main->SetOrthographicSize(roomSize);
    main.transform().SetPosition(roomCamera.transform().Position());
    main.transform().SetRotation(roomCamera.transform().Rotation());
    auto& brain = main.AddComponent<engine::CameraBrain>();
    brain.SetDefaultBlend({.duration = layout.blendSeconds});
    return cameras;
}

// A flat colour filling the view far behind everything, carried by the real camera.
engine::SpriteRenderer& AddBackdrop(engine::Scene& scene, engine::Camera& camera, const char* name,
                                    engine::Color color, const SceneLayout::Backdrop& layout,
                                    float roomHeight) {
    // A child of the camera, so it keeps its place in the view however the camera moves or turns.
    GameObject& object = scene.CreateGameObject(name, &camera.transform());
    object.transform().SetLocalPosition({0.0f, 0.0f, layout.distance});
    // The size grows with the room's height: a height of 3 and a layout size of 10 give a scale of
    // 30 on each axis.
    object.transform().SetLocalScale(Vector3{roomHeight * layout.size});
    auto& sprite = object.AddComponent<engine::SpriteRenderer>();
    sprite.SetSprite(std::make_shared<engine::Sprite>());  // plain white, tinted
    sprite.SetColor(color);
    sprite.SetSortingOrder(-100);
    return sprite;
}

engine::Light& AddLight(engine::Application& app, const SceneLayout& layout) {
    GameObject& light = app.GetScene().CreateGameObject("Directional Light");
    light.SetTag("DirectionLight");
    light.transform().SetEulerAngles(layout.light.rotation);
    auto& component = light.AddComponent<engine::Light>();
    component.SetIntensity(layout.light.intensity);
    // Ambient light and fog belong to the application's render settings and not to the light, so
    // they hold for the whole scene; the light itself is returned because the meta house's entry
    // turns it later.
    engine::RenderSettings& settings = app.Statics<engine::RenderSettings>();
    settings.ambientLight = layout.light.ambient;
    // The town's backdrop colour: the house stands in a haze that meets the sky.
    settings.fogColor = layout.town.sky;
    settings.fogStartDistance = layout.fog.start;
    settings.fogEndDistance = layout.fog.end;
    return component;
}

// What the screen builders return, kept together while Build runs. The pointers refer to
// components in the scene; RememberScreens copies those needed after Build into MainSceneObjects.
struct Screens {
    ConsentScreen consent;
    TownScreen town;
    StartPromptScreen startPrompt;
    HudScreen hud;
    DesignScreen design;
    SpecialRoomPromptScreen specialRoomPrompt{};
    WinScreen win;
    ShareButtonScreen share;
    TutorialScreen tutorial;
    CoinFlightScreen coinFlight;
    SettingsScreen settings;
    QuestionScreen question;
    RateScreen rate;
    SaveProblemScreen save{};
    engine::View* paintArea{nullptr};
    TapForPaintPanel* paintPanel{nullptr};
};

// The keyboard's and gamepad's way through every screen, and the buttons beside an item
// selected without a drag.
void AddKeyboardPlay(engine::Scene& scene, GameObject& canvas, const ScreenKit& kit,
                     const HudScreen& hud, MainSceneObjects& objects) {
    constexpr engine::Vector2 kButtonSize{220.0f, 110.0f};
    constexpr float kGap = 24.0f;
    GameObject& row = ScreenWidgets::Child(canvas.transform(), "SelectionButtons", {0.0f, 0.0f},
                                           {kButtonSize.x * 2.0f + kGap, kButtonSize.y});
    // Half a button and half the gap: (220 + 24) / 2 = 122. Centred at -122 and 122, the buttons'
    // inner edges lie at -12 and 12, which leaves the gap of 24 in a row 464 wide.
    const float offset = (kButtonSize.x + kGap) / 2.0f;
    const auto turn = ScreenWidgets::Button(row.transform(), kit, "TurnButton", "Turn", kit.accent,
                                            {-offset, 0.0f}, kButtonSize, 52.0f);
    const auto back = ScreenWidgets::Button(row.transform(), kit, "BackButton", "Back",
                                            kit.secondary, {offset, 0.0f}, kButtonSize, 52.0f);
    GameObject& keys = scene.CreateGameObject("KeyboardPlay");
    auto& ring = keys.AddComponent<engine::FocusRing>();
    objects.focusRing = &ring;
    objects.keyboard = &keys.AddComponent<KeyboardPlay>();
    // itemsController is read here and dereferenced below, so the decoration controls must have
    // been added to the scene before this runs.
    objects.keyboard->Configure(ring, objects.itemsController, hud.hintButton);
    objects.selectionButtons = &keys.AddComponent<SelectionButtons>();
    objects.selectionButtons->Configure(*objects.itemsController,
                                        *canvas.GetComponent<engine::Canvas>(),
                                        engine::RectTransform::Of(row), *turn.button, *back.button);
}

// The full-screen area under the design list that turns taps into paint.
engine::View& AddPaintArea(engine::Transform& canvas, TapForPaintPanel*& panel) {
    engine::GameObject& area =
        ScreenWidgets::Child(canvas, "PaintTapArea", {0.0f, 0.0f}, {0.0f, 0.0f});
    // Anchored to the canvas's corners with a size of zero, so the area takes the canvas's own
    // size.
    engine::RectTransform::Of(area).SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    // Invisible, but a target for the pointer.
    area.AddComponent<engine::UiImage>().SetColor({1.0f, 1.0f, 1.0f, 0.0f});
    panel = &area.AddComponent<TapForPaintPanel>();
    // For the keyboard's focus: its press paints as a tap in the middle of the room would.
    area.AddComponent<engine::Button>();
    auto& view = area.AddComponent<engine::View>();
    // Starts hidden; the navigation graph lists this view under SelectRoomDesign and
    // TapSpecialRoom, the two nodes in which paint is applied.
    view.Hide(false);
    return view;
}

// Back to front: what is built later draws over and takes touches before what came earlier.
Screens BuildScreens(engine::Transform& canvas, const ScreenKit& kit, SettingsOffers offers) {
    Screens screens;
    // First, so it lies beneath the other screens: a tap on a design reaches the list, and a tap
    // beside it paints.
    screens.paintArea = &AddPaintArea(canvas, screens.paintPanel);
    screens.town = BuildTownScreen(canvas, kit);
    screens.startPrompt = BuildStartPromptScreen(canvas, kit);
    screens.hud = BuildHudScreen(canvas, kit);
    screens.design = BuildDesignScreen(canvas, kit);
    screens.specialRoomPrompt = BuildSpecialRoomPromptScreen(canvas, kit);
    screens.win = BuildWinScreen(canvas, kit);
    // Sits inside the win screen and refers to the HUD's view as well, so both have to be built
    // before it.
    screens.share = BuildShareButtonScreen(screens.win.shareButtonParent->transform(), kit,
                                           *screens.hud.view, *screens.win.view,
                                           {.anchor = {0.5f, 0.5f}, .position = {0.0f, 0.0f}});
    screens.tutorial = BuildTutorialScreen(canvas, kit);
    // Given its start by the win screen and its target by the HUD, so it has to follow both.
    screens.coinFlight =
        BuildCoinFlightScreen(canvas, screens.win.coinFlightStart, screens.hud.coinTarget);
    screens.settings = BuildSettingsScreen(canvas, kit, offers);
    screens.question = BuildQuestionScreen(canvas, kit);
    screens.rate = BuildRateScreen(canvas, kit);
    // Late in the order so that consent covers the game's screens; of those built here, only the
    // save problem lies above it.
    screens.consent = BuildConsentScreen(canvas, kit);
    screens.save = BuildSaveProblemScreen(canvas, kit);
    return screens;
}

engine::NavigationGraph& AddMainGraph(engine::Scene& scene, const Screens& screens) {
    auto& graph = scene.CreateGameObject("MainGraph").AddComponent<engine::NavigationGraph>();
    graph.SetGraphName("MainGraph");
    engine::View* hud = screens.hud.view;
    // The HUD's own settings view, not the settings screen that its button opens.
    engine::View* settings = screens.hud.settingsView;
    // Each node names a set of views that belong on screen together. The HUD is in all six, and
    // the settings view is missing only from WinLevel. The names are what tells the nodes apart,
    // so a renamed node must be renamed wherever it is asked for.
    graph.AddNode("TownPhase", {screens.town.view, hud, settings});
    graph.AddNode("MainMenu", {screens.startPrompt.view, hud, settings});
    graph.AddNode("SelectRoomDesign", {screens.paintArea, screens.design.view, hud, settings});
    graph.AddNode("TapSpecialRoom",
                  {screens.paintArea, screens.specialRoomPrompt.view, hud, settings});
    graph.AddNode("GameInProgress", {hud, settings, screens.hud.hintView});
    graph.AddNode("WinLevel", {screens.win.view, hud});
    return graph;
}

// Copies pointers only; FlowAutoplay, for one, finds the buttons it presses through this set.
// Build calls it before the bootstrapper is enabled, so the set is complete when the game starts.
void RememberScreens(const Screens& screens, MainSceneObjects& objects) {
    objects.consentView = screens.consent.view;
    objects.consentAccept = screens.consent.accept;
    objects.consentPrivacy = screens.consent.privacy;
    objects.consentTerms = screens.consent.terms;
    objects.townView = screens.town.view;
    objects.townLevelLabel = screens.town.levelLabel;
    objects.houseTap = screens.town.tapHandler;
    objects.hudView = screens.hud.view;
    objects.restartButton = screens.hud.restartButton;
    objects.settingsButton = screens.hud.settingsButton;
    objects.coinsUI = screens.hud.coinsUI;
    objects.progressBar = screens.hud.progressBar;
    objects.designView = screens.design.view;
    objects.designPanel = screens.design.panel;
    objects.specialRoomPromptView = screens.specialRoomPrompt.view;
    objects.paintPanel = screens.paintPanel;
    objects.winView = screens.win.view;
    objects.nextButton = screens.win.nextButton;
    objects.claimX2Button = screens.win.claimX2Button;
    objects.noThanksButton = screens.win.noThanksButton;
    objects.shareButton = screens.share.screenshotButton;
    objects.settingsView = screens.settings.view;
    objects.settingsPanel = screens.settings.panel;
    objects.myLevelsButton = screens.settings.myLevelsButton;
    objects.myLevels = screens.settings.myLevels.panel;
    objects.myLevelPlay = screens.settings.myLevels.play;
    objects.myLevelShare = screens.settings.myLevels.share;
    objects.question = screens.question.panel;
    objects.questionYes = screens.question.yesButton;
    objects.questionNo = screens.question.noButton;
    objects.rateView = screens.rate.view;
    objects.rateController = screens.rate.controller;
    objects.rateLater = screens.rate.laterButton;
    objects.saveRetry = screens.save.retry;
    objects.saveNewGame = screens.save.newGame;
    objects.saveNotice = screens.save.notice;
    objects.tutorial = {screens.tutorial.first, screens.tutorial.second, screens.tutorial.third,
                        screens.tutorial.fourth};
}

void RememberMetaHouse(const MetaHouseScene& house, MetaHouseEntry& entry, const Screens& screens,
                       MainSceneObjects& objects) {
    objects.metaEntry = &entry;
    objects.metaHouseButton = screens.town.metaHouseButton;
    objects.metaHouse = house.house;
    objects.metaHouseView = house.houseView;
    objects.metaBack = house.backButton;
    objects.metaUpgradeView = house.upgradeView;
    objects.metaUpgrade = house.upgradeButton;
    objects.metaUpgradeClose = house.closeButton;
    objects.metaCoins = house.coins;
}

// Paint goes on slowly at first and settles at the end, so each tap shows.
float DissolveCurve(float t) {
    // The clamp keeps input outside 0 to 1 from overshooting. The curve is flat at both ends: 0.25
    // gives about 0.156, 0.5 gives 0.5 and 0.75 gives about 0.844.
    const float x = std::clamp(t, 0.0f, 1.0f);
    return x * x * (3.0f - 2.0f * x);
}

}  // namespace

MainScene::MainScene(engine::Application& app, bool audioOnFirstTap)
    : _app(app),
      // The events' stamps are part of a session: a replay stamps them as they were.
      _analytics(
          app.PersistentDataPath(),
          [&app] {
              using namespace std::chrono;
              // Handed to ReadExternal rather than called here, which is what lets a replay supply
              // the recorded time. The time travels as a whole number of milliseconds and is
              // turned back into a time point.
              const auto read = [] {
                  return static_cast<std::int64_t>(
                      duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count());
              };
              return system_clock::time_point(milliseconds(
                  app.ReadExternal(engine::ExternalRead::WallClockMilliseconds, read)));
          }),
      _share(engine::CreatePlatformShare(app.PersistentDataPath())) {
    // With audioOnFirstTap set, SoundManager gets no player from this object until StartAudio is
    // called from outside.
    if (!audioOnFirstTap) StartAudio();
    VibrationManager::SetService(&_vibration);
    // The shared services get plain pointers to what this object owns, so the destructor has to
    // clear each of them.
    engine::AnalyticsService::SetShared(&_analytics);
    engine::SocialService::SetShared(&_social);
    engine::ShareService::SetShared(_share.get());
}

void MainScene::StartAudio() {
    // A repeated call does nothing, so the caller need not remember whether audio has started.
    if (_sounds) return;
    // The device comes first because the effect player is built on it.
    _audio = std::make_unique<engine::AudioDevice>(engine::AudioDevice::Options{});
    _sounds =
        std::make_unique<engine::SoundEffectPlayer>(*_audio, engine::SoundBank::Synthesised());
    // When this runs from the constructor, the bootstrapper pointer is still null and the player's
    // data is left alone; when it runs after Build, SoundOn is read and a false value mutes
    // everything.
    SoundManager::SetPlayer(_sounds.get());
    // A late start still keeps the player's sound switch.
    if (_objects.bootstrapper != nullptr)
        SoundManager::SetAllMuted(!PlayerData::Instance().SoundOn);
}

MainScene::~MainScene() {
    // The scene outlives this: its components find no services from here on.
    SoundManager::SetPlayer(nullptr);
    VibrationManager::SetService(nullptr);
    engine::AnalyticsService::SetShared(nullptr);
    engine::SocialService::SetShared(nullptr);
    engine::ShareService::SetShared(nullptr);
}

std::unique_ptr<MainScene> MainScene::Build(engine::Application& app,
                                            const ContentDatabase& content, const Options& options,
                                            std::vector<std::string>& errors) {
    // The screens below want most pictures at once: painted side by side meanwhile, they cost
    // the first frame little more than the slowest one.
    UiArt::PaintAhead();
    // All three sources are looked at before giving up, so one run can report the failures of
    // each. Nothing has been added to the scene by then.
    std::optional<AdsSettings> ads = AdsSettings::Load(options.contentDir);
    if (!ads) errors.emplace_back("settings.json: the ad network's settings are unusable");
    std::optional<LinkSettings> links = LinkSettings::Load(options.contentDir, errors);
    if (!content.scene) errors.emplace_back("scene.json: the scene's layout did not load");
    if (!ads || !links || !content.scene) return nullptr;
    const SceneLayout& layout = *content.scene;

    std::unique_ptr<MainScene> built(new MainScene(app, options.audioOnFirstTap));
    // Refers into the heap object, so it stays valid when the unique_ptr is returned, and what is
    // set through it is kept in the result.
    MainSceneObjects& objects = built->_objects;
    built->_looks = std::make_shared<LookLibrary>(content);
    engine::Scene& scene = app.GetScene();

    // First, so that a touch the interface takes never reaches the room.
    scene.CreateGameObject("EventSystem").AddComponent<engine::EventSystem>();
    // One framing, sized for the largest room, is shared by the cameras, both backdrops and the
    // decoration controls.
    const RoomFraming framing = LargestRoomFraming(content);
    const engine::Vector2 screen(app.ScreenSize());
    const Cameras cameras = AddCameras(scene, framing, screen.x / screen.y, layout.camera);
    engine::SpriteRenderer& roomBackdrop =
        AddBackdrop(scene, *cameras.main, "RoomBackground", layout.camera.background,
                    layout.backdrop, framing.height);
    engine::SpriteRenderer& houseBackdrop = AddBackdrop(
        scene, *cameras.main, "HouseBackground", layout.town.sky, layout.backdrop, framing.height);
    houseBackdrop.gameObject().SetActive(false);
    engine::Light& light = AddLight(app, layout);
    GameObject& housePreviewParent = scene.CreateGameObject("HousePreview");
    housePreviewParent.transform().SetPosition(layout.town.housePosition);

    // The controls need a room to start from and take the first one in the map, so the content
    // must hold at least one. The grid they work on is shared with the level manager below.
    objects.itemsController =
        &DecorationControls::Add(scene, framing, content.rooms.begin()->second,
                                 built->_looks->FurnitureMaterial(), *cameras.main);
    LevelManager* levels = LevelManager::instance();
    NOOK_ASSERT(levels != nullptr, "[Scene] the level manager is gone");
    // The level manager is not made here but found, and it is given the looks and the grid before
    // the bootstrapper can start a level.
    levels->SetLookLibrary(built->_looks);
    levels->SetGrid(objects.itemsController->Grid());

    GameObject& adsObject = scene.CreateGameObject("Ads");
    objects.adNetwork = &adsObject.AddComponent<engine::LocalAdNetwork>();
    objects.adNetwork->SetLoadDelay(options.adLoadDelay);
    objects.adNetwork->SetFailureRate(options.adFailureRate);
    objects.adNetwork->SetCountdown(options.adCountdown);
    // Found like the level manager. It is given pointers to the network component in the scene and
    // to an analytics member of the MainScene, and takes the settings by move, so the local ads
    // value must not be read after this block.
    AdsManager* adsManager = AdsManager::instance();
    NOOK_ASSERT(adsManager != nullptr, "[Scene] the ads manager is gone");
    adsManager->SetAdNetwork(objects.adNetwork);
    adsManager->SetAnalytics(&built->_adsAnalytics);
    adsManager->SetSettings(std::move(*ads));

    ScreenKit kit;
    kit.regular = engine::Font::Load(options.fontDir / "Comfortaa-Regular.ttf");
    kit.bold = engine::Font::Load(options.fontDir / "Comfortaa-Bold.ttf");
    kit.inlineSprites = UiArt::InlineSprites();
    objects.adNetwork->SetFont(kit.bold);

    std::string comfortError;
    // Loading reports trouble through the string and still gives settings to play with, so a bad
    // file costs a log entry and not the start.
    ComfortSettings::Current() = ComfortSettings::Load(app.PersistentDataPath(), comfortError);
    if (!comfortError.empty())
        engine::Log::Error("[Settings] " + comfortError + "; the comfort settings start afresh");
    app.SetReducedMotion(ComfortSettings::Current().reduceMotion);
    GameObject& canvasObject = scene.CreateGameObject("MainCanvas");
    canvasObject.AddComponent<engine::Canvas>();
    // The callbacks in the options decide what the settings screen offers: an empty saveReplay or
    // openEditor turns that offer off.
    const Screens screens =
        BuildScreens(canvasObject.transform(), kit,
                     SettingsOffers{.saveReplay = static_cast<bool>(options.saveReplay),
                                    .create = static_cast<bool>(options.openEditor)});
    screens.settings.recordingButton->gameObject().SetActive(options.sessionsRecorded);
    screens.settings.panel->SetSaveReplay(options.saveReplay);
    // Wired only when the offer was made; without an editor callback the button is not touched.
    if (options.openEditor) screens.settings.createButton->AddOnClickListener(options.openEditor);
    // The graph refers to the views, so it has to follow the screens; the HUD's controller is then
    // given the graph.
    engine::NavigationGraph& graph = AddMainGraph(scene, screens);
    screens.hud.uiController->SetGraph(&graph);
    objects.graph = &graph;
    SetCameraShots(*cameras.roomFraming, *cameras.townFraming, framing, graph, screens.hud,
                   screens.design, screens.win, screens.town, layout.town.housePosition);
    const PaintTools paint = BuildPaintTools(scene, built->_looks->FurnitureMaterial());
    LevelFinishVFX& fireworks = BuildLevelFinishVFX(scene, nullptr);

    // Unlike the checks at the top, this can fail with the scene partly filled. Returning null
    // destroys the MainScene, which unregisters its services, while the objects already created
    // stay in the app's scene.
    MetaHouseContent::Result meta =
        MetaHouseContent::Load(options.contentDir, content, built->_looks, SceneLayers::kMetaRooms);
    if (!meta.errors.empty()) {
        for (std::string& error : meta.errors) errors.push_back(std::move(error));
        return nullptr;
    }
    const MetaHouseScene house = MetaHouseScene::Build(
        scene, kit, {meta.rooms, content.roomDesigns, built->_looks->Materials()}, *cameras.main);
    // The entry is where both sides meet: it is given the main canvas, cameras and light as well
    // as the house's root and coins. The buttons below only call Open and Close on it.
    auto& entry = scene.CreateGameObject("MetaHouseEntry").AddComponent<MetaHouseEntry>();
    entry.SetMainInterface(&canvasObject);
    entry.SetMainCameras({cameras.room, cameras.town});
    entry.SetMetaHouse(house.root);
    entry.SetCoins(house.coins);
    entry.SetLight(&light.transform(), layout.metaHouse.lightRotation);
    // The listeners capture a copy of this pointer, since the reference is local to Build and they
    // run long after it has returned.
    MetaHouseEntry* way = &entry;
    screens.town.metaHouseButton->AddOnClickListener([way] { way->Open(); });
    house.backButton->AddOnClickListener([way] { way->Close(); });
    RememberMetaHouse(house, entry, screens, objects);
    objects.mainCamera = cameras.main;
    // Needs itemsController and the HUD, which exist by now; the keyboard it creates is then told
    // about the house's keys.
    AddKeyboardPlay(scene, canvasObject, kit, screens.hud, objects);
    objects.keyboard->SetHouseKeys(house.keys);
    objects.metaHouseKeys = house.keys;

    // The phases first: the phase manager takes them from its object when it is added, the game
    // manager takes the phase manager.
    GameObject& flow = scene.CreateGameObject("GameFlow");
    auto& town = flow.AddComponent<TownPhase>();
    auto& loading = flow.AddComponent<LevelLoadingPhase>();
    auto& choosing = flow.AddComponent<ChoosingRoomDesignPhase>();
    flow.AddComponent<ChoiceRoomSetPhase>();
    auto& decorate = flow.AddComponent<DecoratePhase>();
    auto& complete = flow.AddComponent<LevelCompletePhase>();
    objects.phaseManager = &flow.AddComponent<PhaseManager>();
    objects.gameManager = &flow.AddComponent<GameManager>();

    // The setters from here on must be finished before the bootstrapper is enabled, as the phases
    // rely on these parts once the flow runs.
    town.SetRoomBackground(&roomBackdrop);
    town.SetHouseBackground(&houseBackdrop);
    town.SetHousePreviewCamera(cameras.town);
    town.SetHousePreviewParent(&housePreviewParent.transform());
    town.SetDirectionLightRotation(layout.town.lightRotation);
    // Our lit shader scales the light linearly: these are the room's and the town's usual light.
    town.SetLightIntencityForHouse(layout.town.houseLightIntensity);
    town.SetLightIntencityForRoom(layout.town.roomLightIntensity);
    loading.SetDesignsDatabase(content.roomDesigns);
    loading.SetBackgroundSpriteRenderer(&roomBackdrop);
    loading.SetLookLibrary(built->_looks);
    choosing.SetDesignsDatabase(content.roomDesigns);
    choosing.SetFirstBackgroundSpriteRenderer(&roomBackdrop);
    town.SetLableLevel(screens.town.levelLabel);
    town.SetMetaHouseButton(&screens.town.metaHouseButton->gameObject());
    town.SetHousePreviewPrefabs(HouseTemplates::All(built->_looks->FurnitureMaterial()));
    choosing.SetRestartButton(screens.hud.restartButton);
    choosing.SetCurveForDissolveChanging(&DissolveCurve);
    choosing.SetDesignPanel(screens.design.panel);
    choosing.SetDesignListParentGO(screens.design.listParent);
    choosing.SetTapForPaintPanel(screens.paintPanel);
    // Walls and floor have their own particles and rollers, passed in these three calls with the
    // walls' part before the floor's.
    choosing.SetPaintSplatFx(paint.paintSplat, paint.wallsParts, paint.floorParts);
    choosing.SetPaintRollers(paint.wallRoller, paint.floorRoller);
    choosing.SetPaintRollerSplats(paint.wallRollerSplats, paint.floorRollerSplats);
    // The four tutorial stages are split between two phases: the first two go to the choice of a
    // design, the last two to decorating.
    choosing.SetTutorialStages(screens.tutorial.first, screens.tutorial.second);
    decorate.SetTutorialThirdStage(screens.tutorial.third);
    decorate.SetTutorialFourthStage(screens.tutorial.fourth);
    complete.SetLevelFinishVfx(&fireworks);
    complete.SetWinPanelUI(screens.win.winPanel);
    // The win panel works on the HUD's own coins panel and restart button, not on copies in the
    // win screen.
    screens.win.winPanel->SetCoins(screens.hud.coinsPanel);
    screens.win.winPanel->SetRestartButton(screens.hud.restartRect);
    // Lower than the usual place, which the bar's star would cover.
    screens.win.winPanel->SetRestartAndCoinsPanelYPositionOnWin(screens.hud.belowBar);
    // The next button joins two parts built apart: the coin flight's particles and the phase that
    // ends the level.
    screens.win.nextButton->SetCoinParticles(screens.coinFlight.coins);
    screens.win.nextButton->SetLevelCompletePhase(&complete);
    screens.rate.controller->SetStoreUrl(links->StorePageForApp());

    PhaseManager* phases = objects.phaseManager;
    // A restart gives something up, so it asks first.
    auto& restart = screens.hud.restartButton->gameObject().AddComponent<RestartQuestion>();
    // The question goes between the button and the phase manager: the click listener only asks,
    // and no listener added here restarts directly.
    restart.Configure(*phases, *screens.question.panel);
    RestartQuestion* asking = &restart;
    screens.hud.restartButton->AddOnClickListener([asking] { asking->Ask(); });
    // The same question panel serves the design panel, so the two share one dialog.
    screens.design.panel->SetQuestion(screens.question.panel);
    // Restarting works from the design phase to the end of the level: the design phase shows the
    // button, the end of the level hides it, and the town and the loading never have it.
    screens.hud.restartButton->gameObject().SetActive(false);
    SettingsPanel* settingsPanel = screens.settings.panel;
    screens.hud.settingsButton->AddOnClickListener([settingsPanel] { settingsPanel->ShowView(); });

    GameManager& game = *objects.gameManager;
    game.SetLevelList(content.levelList);
    game.SetRateController(screens.rate.controller);
    // Without a debug level the list set above stands alone. With one, wins are recorded only if
    // the level counts as part of the list: levelOutsideList being true gives
    // SetRecordsWins(false).
    if (options.levelForDebug) {
        game.SetDebugLevels(true);
        game.SetLevelForDebug(options.levelForDebug);
        phases->SetRecordsWins(!options.levelOutsideList);
    }
    // The panel gets its own shared copy of the content, so it does not depend on how long the
    // caller keeps the original. An empty shareLevel callback falls back to CopyLevelCode.
    screens.settings.myLevels.panel->Configure(
        app.PersistentDataPath() / MyLevelsFolder::kFolderName,
        std::make_shared<const ContentDatabase>(content), &game,
        options.shareLevel ? options.shareLevel : CopyLevelCode);

    // Last: enabling it may start the game at once.
    GameObject& start = scene.CreateGameObject("Bootstrapper");
    // Switched off while it is set up: on an active object, AddComponent would enable the
    // bootstrapper before it has its links, panels and listeners.
    start.SetActive(false);
    objects.bootstrapper = &start.AddComponent<Bootstrapper>();
    objects.bootstrapper->SetPrivacyPolicyUrl(links->privacyPolicyUrl);
    objects.bootstrapper->SetGdprView(screens.consent.view);
    objects.bootstrapper->SetSaveProblemPanel(screens.save.panel);
    Bootstrapper* bootstrapper = objects.bootstrapper;
    // Consent may be asked the moment the bootstrapper is enabled, so its three buttons are
    // connected first.
    screens.consent.accept->AddOnClickListener(
        [bootstrapper] { bootstrapper->PrivacyAndTermsAccepted(); });
    screens.consent.privacy->AddOnClickListener([bootstrapper] { bootstrapper->ShowPrivacy(); });
    screens.consent.terms->AddOnClickListener([bootstrapper] { bootstrapper->ShowTerms(); });
    RememberScreens(screens, objects);
    // Goes over the scene once the screens are all built, so that it finds their texts.
    SettingsPanel::ApplyTextScale(scene);
    // Nothing that the game's start relies on may be moved below this line.
    start.SetActive(true);
    return built;
}

}  // namespace game
