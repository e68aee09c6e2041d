/*
 * Builds the advertisement's object tree once and returns the view that controls it. Two helpers
 * do the repeated work: one places a child by anchors, the other gives it centred text that
 * ignores touches. The root carries both the canvas and the view, so closing the view hides the
 * whole tree. Parts that change or react are bound to the view last; the panel, title and captions
 * stay as built.
 */
#include "engine/services/ads/LocalAdViewBuilder.h"

#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/services/ads/LocalAdView.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"

namespace engine {
namespace {

constexpr Color kPanelColor{0.06f, 0.06f, 0.08f, 0.96f};
constexpr Color kClickAreaColor{0.22f, 0.42f, 0.68f, 1.0f};
constexpr Color kCloseColor{0.3f, 0.3f, 0.34f, 1.0f};
constexpr Color kTextColor{1.0f, 1.0f, 1.0f, 1.0f};

// On an axis where both anchors coincide, size is the element's own size; where they differ, it is
// added to the stretch between them. A width of -400 across a 1080-wide parent thus gives 680.
GameObject& Element(Scene& scene, std::string name, GameObject& parent, Vector2 anchorMin,
                    Vector2 anchorMax, Vector2 size, Vector2 position) {
    GameObject& object = scene.CreateGameObject(std::move(name), &parent.transform());
    RectTransform& rect = RectTransform::Of(object);
    rect.SetAnchors(anchorMin, anchorMax);
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(position);
    return object;
}

Text& Label(GameObject& object, const std::shared_ptr<Font>& font, std::string text, float size) {
    Text& label = object.AddComponent<Text>();
    label.SetFont(font);
    label.SetFontSize(size);
    label.SetColor(kTextColor);
    label.SetText(std::move(text));
    label.SetHorizontalAlignment(Text::HorizontalAlignment::Center);
    label.SetVerticalAlignment(Text::VerticalAlignment::Middle);
    // Touches belong to the panel and the buttons beneath the words.
    label.SetRaycastTarget(false);
    return label;
}

Button& ImageButton(GameObject& object, Color color) {
    object.AddComponent<UiImage>().SetColor(color);
    return object.AddComponent<Button>();
}

}  // namespace

LocalAdView& LocalAdViewBuilder::Build(Scene& scene, std::shared_ptr<Font> font) {
    GameObject& root = scene.CreateGameObject("LocalAd");
    root.AddComponent<Canvas>().SetSortOrder(LocalAdView::kSortOrder);
    LocalAdView& view = root.AddComponent<LocalAdView>();

    GameObject& panel =
        Element(scene, "Panel", root, {0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.0f}, {0.0f, 0.0f});
    panel.AddComponent<UiImage>().SetColor(kPanelColor);

    // The countdown and the close button share the top row; the title stands under them.
    GameObject& title = Element(scene, "Title", root, {0.0f, 1.0f}, {1.0f, 1.0f}, {-400.0f, 160.0f},
                                {0.0f, -320.0f});
    Label(title, font, "Ad", 110.0f);

    // Both top-row elements hang from the top-right corner. With centred pivots the countdown ends
    // 470 - 280 = 190 units from the right edge and the close button begins at 110 + 70 = 180,
    // leaving a gap of 10; widening either one needs a shift.
    GameObject& countdown = Element(scene, "Countdown", root, {1.0f, 1.0f}, {1.0f, 1.0f},
                                    {560.0f, 120.0f}, {-470.0f, -120.0f});
    // Starts blank because the network supplies the text through the view.
    Text& countdownText = Label(countdown, font, "", 64.0f);

    GameObject& close = Element(scene, "Close", root, {1.0f, 1.0f}, {1.0f, 1.0f}, {140.0f, 140.0f},
                                {-110.0f, -120.0f});
    Button& closeButton = ImageButton(close, kCloseColor);
    GameObject& closeMark =
        Element(scene, "Mark", close, {0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.0f}, {0.0f, 0.0f});
    Label(closeMark, font, "X", 72.0f);

    // Between the title and the foot of the screen, whatever its height.
    GameObject& clickArea = Element(scene, "ClickArea", root, {0.5f, 0.0f}, {0.5f, 1.0f},
                                    {880.0f, -540.0f}, {0.0f, -170.0f});
    Button& clickButton = ImageButton(clickArea, kClickAreaColor);
    GameObject& pitch = Element(scene, "Pitch", clickArea, {0.0f, 0.0f}, {1.0f, 1.0f},
                                {-80.0f, 0.0f}, {0.0f, 0.0f});
    Text& pitchText = Label(pitch, font, "Tap to learn more", 72.0f);
    pitchText.SetWordWrapping(true);

    view.Bind(countdownText, closeButton, clickButton);
    // Closing comes after binding, so the caller gets a complete but inactive view that shows
    // nothing until it is opened.
    view.Close();
    return view;
}

}  // namespace engine
