/*
 * Lays out a canvas's subtree, turns it into a draw list and finds the graphic under a touch.
 * Rebuild and Raycast both go through Walk, which places rectangles parents first and hands
 * graphics to a visitor in drawing order, along with the alpha, raycast blocking and clip gathered
 * on the way down. A screen-space canvas first drives its own transform from SafeRect and
 * ScaleFactor, since everything below is placed relative to it. Enabled canvases register in a
 * list kept per application, from which the static functions take sorted copies.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace engine {
namespace {

// The application's live canvases, so the frame does not search the scene for them.
struct LiveCanvases {
    // Not owned: OnEnable adds a canvas and OnDisable takes it out.
    std::vector<Canvas*> canvases;
};

// Sorts a copy, so the live list keeps its order and may change while a caller walks the result.
std::vector<Canvas*> SortedBy(Scene& scene, bool (*before)(const Canvas*, const Canvas*)) {
    std::vector<Canvas*> sorted = scene.App().Statics<LiveCanvases>().canvases;
    std::sort(sorted.begin(), sorted.end(), before);
    return sorted;
}

// The instance id settles equal sort orders; std::sort is not stable, so ties would otherwise come
// out in no fixed order.
bool DrawsEarlier(const Canvas* a, const Canvas* b) {
    if (a->SortOrder() != b->SortOrder()) return a->SortOrder() < b->SortOrder();
    return a->InstanceId() < b->InstanceId();
}

// Screen canvases come before world ones. Within a kind the arguments are swapped, so the last
// drawn is touched first: screen orders 0 and 5 with a world canvas of order 9 give 5, 0, 9.
bool TouchedEarlier(const Canvas* a, const Canvas* b) {
    const bool aScreen = a->GetRenderMode() == Canvas::RenderMode::ScreenSpace;
    const bool bScreen = b->GetRenderMode() == Canvas::RenderMode::ScreenSpace;
    if (aScreen != bScreen) return aScreen;
    return DrawsEarlier(b, a);
}

// Corners in order around the quad; the point is inside when it is on the same
// side of every edge, whichever way the quad winds (a mirrored element).
bool QuadContains(const std::array<Vector2, 4>& quad, Vector2 point) {
    bool anyPositive = false;
    bool anyNegative = false;
    float area = 0.0f;
    for (std::size_t i = 0; i < quad.size(); ++i) {
        const Vector2 edge = quad[(i + 1) % 4] - quad[i];
        const Vector2 toPoint = point - quad[i];
        // The cross product's sign tells the side of the edge. A point exactly on an edge gives 0
        // and sets neither flag, so the border counts as inside.
        const float side = edge.x * toPoint.y - edge.y * toPoint.x;
        anyPositive = anyPositive || side > 0.0f;
        anyNegative = anyNegative || side < 0.0f;
        // Sums to twice the signed area: 2 for a unit square, -2 for its mirror image, 0 for a
        // collapsed quad.
        area += quad[i].x * quad[(i + 1) % 4].y - quad[(i + 1) % 4].x * quad[i].y;
    }
    // A quad scaled to nothing hides its element; it must not catch touches.
    return area != 0.0f && !(anyPositive && anyNegative);
}

}  // namespace

// The y axis points up, so the bottom inset moves the origin. A 1080 x 1920 screen with insets of
// 80 at the top and 40 at the bottom gives min (0, 40) and size 1080 x 1800.
Rect Canvas::SafeRect() const {
    const Vector2 screen{App().ScreenSize()};
    const Application::Insets insets = App().SafeInsets();
    // Insets that would leave nothing are not believed.
    if (insets.left + insets.right >= screen.x * 0.5f ||
        insets.top + insets.bottom >= screen.y * 0.5f)
        return Rect{{0.0f, 0.0f}, screen};
    return Rect{{insets.left, insets.bottom},
                {screen.x - insets.left - insets.right, screen.y - insets.top - insets.bottom}};
}

float Canvas::ScaleFactor() const {
    if (_renderMode == RenderMode::WorldSpace) return 1.0f;
    const Vector2 screen = SafeRect().size;
    // A screen without a size has no usable logarithm or ratio.
    if (screen.x <= 0.0f || screen.y <= 0.0f) return 1.0f;
    const Vector2 reference = screen.x > screen.y ? kLandscapeReference : kReferenceResolution;
    const float logWidth = std::log2(screen.x / reference.x);
    const float logHeight = std::log2(screen.y / reference.y);
    // Blending logarithms makes opposite ratios cancel: width ratio 2 and height ratio 0.5 at
    // match 0.5 give 1, where a plain average would give 1.25.
    const float scale = _screenMatchMode == ScreenMatchMode::Expand
                            ? std::exp2(std::min(logWidth, logHeight))
                            : std::exp2(logWidth + (logHeight - logWidth) * _matchWidthOrHeight);
    // A wide or small screen would shrink the reference screen's controls past a finger.
    return std::max(scale, App().PixelRatio() / kUnitsPerPointAtMost);
}

void Canvas::SetRenderMode(RenderMode mode) {
    _renderMode = mode;
    if (mode == RenderMode::ScreenSpace) DriveScreenTransform();
}

void Canvas::SetWorldCamera(Camera* camera) {
    _worldCamera = camera;
}

// Under a screen-space canvas world units are pixels, so the position is already the answer.
// Otherwise the touch becomes a camera ray cut with the canvas's plane.
std::optional<Vector3> Canvas::ScreenToWorldPoint(Vector2 screenPosition) const {
    if (_renderMode == RenderMode::ScreenSpace) {
        return Vector3(screenPosition, transform().Position().z);
    }
    const Camera* camera = _worldCamera.Get();
    if (camera == nullptr) return std::nullopt;
    const Ray ray = camera->ScreenPointToRay(screenPosition);
    const Vector3 normal = transform().Forward();
    const float facing = glm::dot(ray.direction, normal);
    // A ray nearly parallel to the plane would divide by almost zero below.
    if (std::abs(facing) < 1e-6f) return std::nullopt;
    const float distance = glm::dot(transform().Position() - ray.origin, normal) / facing;
    if (distance < 0.0f) return std::nullopt;
    return ray.GetPoint(distance);
}

void Canvas::Rebuild() {
    _drawList.Clear();
    _drawList.space = _renderMode == RenderMode::ScreenSpace ? UiDrawList::Space::Screen
                                                             : UiDrawList::Space::World;
    _drawList.sortOrder = _sortOrder;
    _drawList.layer = gameObject().Layer();
    // Must come before Walk, because the children are laid out against the root's rectangle.
    if (_renderMode == RenderMode::ScreenSpace) DriveScreenTransform();

    Graphic::DrawContext context;
    context.pixelsPerUnit =
        _renderMode == RenderMode::ScreenSpace ? ScaleFactor() : _dynamicPixelsPerUnit;
    Walk(gameObject(), {}, [&](Graphic& graphic, const WalkState& state) {
        if (state.alpha <= 0.0f) return;
        // An empty clip at the origin would turn into the zero vector that PixelClip returns for
        // no clip at all.
        if (state.clip && (state.clip->size.x <= 0.0f || state.clip->size.y <= 0.0f)) return;
        context.alpha = state.alpha;
        context.clip = PixelClip(state.clip);
        graphic.Populate(_drawList, context);
    });
}

Graphic* Canvas::Raycast(Vector2 screenPosition) {
    if (_renderMode == RenderMode::ScreenSpace) DriveScreenTransform();
    const std::optional<Vector3> world = ScreenToWorldPoint(screenPosition);
    if (!world) return nullptr;
    // The point, the clip and the corners are all compared in canvas-local units, so one test
    // serves both render modes.
    const Vector2 point{transform().InverseTransformPoint(*world)};
    const Matrix4 toCanvas = transform().WorldToLocalMatrix();

    Graphic* topmost = nullptr;
    Walk(gameObject(), {}, [&](Graphic& graphic, const WalkState& state) {
        // Alpha plays no part here: a fully transparent raycast target still catches touches.
        if (!graphic.RaycastTarget() || !state.blocksRaycasts) return;
        if (state.clip && !state.clip->Contains(point)) return;
        const std::array<Vector3, 4> corners = graphic.GetRectTransform().WorldCorners();
        std::array<Vector2, 4> quad;
        for (std::size_t i = 0; i < corners.size(); ++i) {
            quad[i] = Vector2(toCanvas * Vector4(corners[i], 1.0f));
        }
        if (QuadContains(quad, point)) topmost = &graphic;  // later ones lie on top
    });
    return topmost;
}

std::vector<const UiDrawList*> Canvas::CollectDrawLists(Scene& scene) {
    std::vector<const UiDrawList*> lists;
    for (Canvas* canvas : SortedBy(scene, DrawsEarlier)) {
        canvas->Rebuild();
        lists.push_back(&canvas->DrawList());
    }
    return lists;
}

std::vector<Canvas*> Canvas::InRaycastOrder(Scene& scene) {
    return SortedBy(scene, TouchedEarlier);
}

void Canvas::Awake() {
    // Placed from the start, so a scene being built reads real screen positions.
    if (_renderMode == RenderMode::ScreenSpace) DriveScreenTransform();
    RectTransform::Of(gameObject());
}

void Canvas::OnEnable() {
    App().Statics<LiveCanvases>().canvases.push_back(this);
}

void Canvas::OnDisable() {
    std::erase(App().Statics<LiveCanvases>().canvases, this);
}

void Canvas::FitScreen() {
    if (_renderMode == RenderMode::ScreenSpace) DriveScreenTransform();
}

// Centres the canvas on the safe area and sizes it in units. On a 720 x 1280 screen without
// insets, at pixel ratio 1, Expand gives a scale of 2/3, so the position is (360, 640) and the
// size 1080 x 1920. At pixel ratio 3 the floor raises the scale to 1 and only 720 x 1280 units
// remain.
void Canvas::DriveScreenTransform() {
    const Rect safe = SafeRect();
    const Vector2 screen = safe.size;
    const float scale = ScaleFactor();
    transform().SetLocalPosition({safe.min + screen * 0.5f, 0.0f});
    transform().SetLocalRotation(Quaternion{1.0f, 0.0f, 0.0f, 0.0f});
    transform().SetLocalScale({scale, scale, 1.0f});

    RectTransform& rect = RectTransform::Of(gameObject());
    // Only on a change: each setter re-places the whole subtree.
    if (rect.AnchorMin() != Vector2{0.0f} || rect.AnchorMax() != Vector2{0.0f}) {
        rect.SetAnchors(Vector2{0.0f}, Vector2{0.0f});
    }
    if (rect.Pivot() != Vector2{0.5f}) rect.SetPivot(Vector2{0.5f});
    if (rect.SizeDelta() != screen / scale) rect.SetSizeDelta(screen / scale);
}

// The state is passed by value, so what a group or scroll view changes reaches its own subtree but
// not its siblings. The root is walked whatever its own active flag says, and its rectangle is not
// laid out here.
void Canvas::Walk(GameObject& object, WalkState state, const Visitor& visit) {
    const bool isRoot = &object == &gameObject();
    if (!isRoot && !object.ActiveSelf()) return;

    // Collected first and visited after the loop, so a canvas group counts for graphics that stand
    // before it on the same object.
    std::vector<Graphic*> graphics;
    const RectTransform* clipper = nullptr;
    for (const auto& component : object.Components()) {
        if (component->IsDestroyed()) continue;
        if (auto* rect = dynamic_cast<RectTransform*>(component.get())) {
            if (!isRoot)
                rect->ApplyLayout();  // parents first: a child is placed in its parent's rect
            continue;
        }
        if (!component->IsActiveAndEnabled()) continue;
        if (const auto* group = dynamic_cast<const CanvasGroup*>(component.get())) {
            state.alpha *= group->Alpha();
            state.blocksRaycasts = state.blocksRaycasts && group->BlocksRaycasts();
        } else if (auto* graphic = dynamic_cast<Graphic*>(component.get())) {
            graphics.push_back(graphic);
        } else if (dynamic_cast<const ScrollRect*>(component.get()) != nullptr) {
            clipper = object.GetComponent<RectTransform>();
        }
    }
    for (Graphic* graphic : graphics) visit(*graphic, state);

    // The clip is set after the object's own graphics were visited: a scroll view's background is
    // not cut by its own viewport, only its children are.
    if (clipper != nullptr) {
        const Matrix4 toCanvas = transform().WorldToLocalMatrix();
        std::array<Vector2, 4> corners;
        const std::array<Vector3, 4> world = clipper->WorldCorners();
        for (std::size_t i = 0; i < world.size(); ++i) {
            corners[i] = Vector2(toCanvas * Vector4(world[i], 1.0f));
        }
        // A Rect cannot be rotated, so a turned viewport clips by the box around its corners.
        const Rect clip = Rect::Bounding(corners);
        state.clip = state.clip ? state.clip->Intersect(clip) : clip;
    }
    // Children follow their parent and later siblings follow earlier ones; Raycast relies on this
    // order when it keeps the last hit.
    for (Transform* child : object.transform().Children()) Walk(child->gameObject(), state, visit);
}

// Returns the lower corner and the size in pixels, or zeros for no clip. Two corners are enough
// because a screen canvas is never rotated: at scale 0.5 around (540, 960), a clip from (-100,
// -100) to (100, 100) becomes (490, 910) with size 100 x 100.
Vector4 Canvas::PixelClip(const std::optional<Rect>& clip) const {
    // The renderer can only scissor in screen space.
    if (!clip || _renderMode == RenderMode::WorldSpace) return Vector4{0.0f};
    const Matrix4 toWorld = transform().LocalToWorldMatrix();
    const Vector2 low{toWorld * Vector4(clip->min, 0.0f, 1.0f)};
    const Vector2 high{toWorld * Vector4(clip->Max(), 0.0f, 1.0f)};
    return {low, high - low};
}

}  // namespace engine
