#include "engine/render/gl/SceneRenderer.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <array>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <limits>
#include <map>
#include <optional>
#include <string_view>
#include <utility>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/BatchBuilder.h"
#include "engine/render/Camera.h"
#include "engine/render/ColorBytes.h"
#include "engine/render/Frustum.h"
#include "engine/render/Light.h"
#include "engine/render/LiveComponents.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextureOpacity.h"
#include "engine/render/UiOcclusion.h"
#include "engine/render/gl/GlBuffer.h"
#include "engine/render/gl/GlMeshCache.h"
#include "engine/render/gl/GlQuadStream.h"
#include "engine/render/gl/GlSampler.h"
#include "engine/render/gl/GlShaderProgram.h"
#include "engine/render/gl/GlTextureCache.h"

namespace engine {
namespace {

// Caches drop the GPU copies of freed meshes and images this often (frames).
constexpr int kPruneInterval = 120;

// Triangles per slice when a software rasteriser is flushed mid-frame: a few
// small meshes, enough for its threads to start on.
constexpr std::size_t kFlushSlice = 4000;

// The world is masked under an opaque screen rectangle only when it spans
// this share of the screen, and this many pixels: the mask is a draw of its
// own, and under smaller panels it spared too little to measure.
constexpr float kMaskShare = 1.0f / 8.0f;
constexpr float kMinMaskArea = 64.0f * 64.0f;

// NOTE: the depth buffer shares its words with 8 bits of stencil. Clearing
// depth alone makes a software rasteriser keep those bits pixel by pixel,
// and tilers too clear fastest when both go together; nothing uses stencil.
constexpr GLbitfield kDepthClear = GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT;

// What a streamed-quad draw item stands for; its vertices are written only
// once the pass is sorted, so quads that share a draw are contiguous.
struct QuadSource {
    const SpriteRenderer* sprite{nullptr};
    const ParticleSystem* particles{nullptr};
    const UiDrawList* list{nullptr};
    const UiDrawCommand* command{nullptr};
    std::shared_ptr<const Image> texture;
};

// White with a soft round edge: particles read as dots, not squares.
std::shared_ptr<const Image> SoftDisc(int size) {
    auto image = std::make_shared<Image>(size, size, Color{1, 1, 1, 0});
    const float half = static_cast<float>(size) * 0.5f;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const Vector2 offset{static_cast<float>(x) + 0.5f - half,
                                 static_cast<float>(y) + 0.5f - half};
            const float edge = std::clamp((1.0f - glm::length(offset) / half) / 0.6f, 0.0f, 1.0f);
            image->SetPixel(x, y, {1, 1, 1, edge * edge * (3.0f - 2.0f * edge)});
        }
    }
    return image;
}

// The quad a sprite renderer draws, corners in order around it.
std::array<Vector3, 4> SpriteCorners(const SpriteRenderer& renderer) {
    const Matrix4 model = renderer.transform().LocalToWorldMatrix();
    const Vector2 half = renderer.GetSprite()->worldSize * 0.5f;
    auto corner = [&](float x, float y) { return Vector3(model * Vector4(x, y, 0.0f, 1.0f)); };
    return {corner(-half.x, -half.y), corner(-half.x, half.y), corner(half.x, half.y),
            corner(half.x, -half.y)};
}

Vector3 Rgb(Color color, float scale = 1.0f) {
    return Vector3{color.r, color.g, color.b} * scale;
}

void ClearToBlack() {
    glClearColor(0, 0, 0, 1);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | kDepthClear);
}

// Pixels to clip space, origin bottom-left.
Matrix4 ScreenProjection(Vector2Int screen) {
    return glm::ortho(0.0f, static_cast<float>(screen.x), 0.0f, static_cast<float>(screen.y));
}

bool ClipSet(const Vector4& clip) {
    return clip.z > 0.0f && clip.w > 0.0f;
}

// Whether every vertex of the command stores an alpha of 255.
bool Opaque(const UiDrawList& list, const UiDrawCommand& command) {
    const auto begin = list.vertices.begin() + command.firstVertex;
    return std::all_of(begin, begin + command.vertexCount,
                       [](const UiVertex& vertex) { return ChannelToByte(vertex.color.a) == 255; });
}

}  // namespace

struct SceneRenderer::Impl {
    struct Program {
        std::optional<GlShaderProgram> gl;  // empty: it did not build, so it draws nothing
        std::uint64_t framedPass{0};
        bool drawn{false};
    };

    // By shader and keywords; a set of keywords builds when a draw first needs it.
    std::map<std::pair<const Shader*, unsigned>, Program> programs;
    // Each shader met, to the first one met that builds the same program ("Sprite" and
    // "Unlit/UI"): on a software rasteriser every program costs a megabyte or so and its
    // machine code at its first draw.
    std::map<const Shader*, const Shader*> programShaders;
    int framesRendered{0};  // up to 2
    GlMeshCache meshes;
    GlTextureCache textures;
    TextureOpacity opacity;
    bool removeHidden{true};
    GlSampler repeat{true};
    GlSampler clamp{false};
    GlBuffer instances{GL_ARRAY_BUFFER};
    GlQuadStream quads;
    std::shared_ptr<const Image> particleTexture{SoftDisc(32)};
    const Shader* spriteShader{Shader::Find("Sprite")};
    const Shader* uiShader{Shader::Find("Unlit/UI")};
    RenderStats stats;
    int framesSincePrune{0};
    // NOTE: llvmpipe, the software rasteriser of headless runs and machines
    // without a GPU driver, bins every draw and sets its threads rasterising
    // only when commands are flushed. Handed the frame in slices (and the
    // opaque pass whole before the transparent one), they draw while we
    // submit the rest. A tiler (any phone) would store and reload every tile
    // at each flush, so only llvmpipe is flushed mid-frame.
    bool flushInSlices{false};
    std::size_t trianglesSinceFlush{0};

    // Per pass: which program is bound and whether it has this pass's frame uniforms.
    std::uint64_t pass{0};
    const GlShaderProgram* bound{nullptr};
    FrameUniforms frame;
    unsigned fogKeyword{0};

    // Scratch, reused from frame to frame.
    std::vector<Renderer*> renderers;
    std::vector<SpriteRenderer*> sprites;
    std::vector<ParticleSystem*> particleSystems;
    std::vector<Camera*> cameras;
    BatchBuilder batches;
    std::vector<DrawItem> opaque;
    std::vector<DrawItem> transparent;
    float farthestOpaque{0.0f};  // along the camera's forward, of the opaque items' bounds
    std::vector<BatchBuilder::Run> opaqueRuns;
    std::vector<BatchBuilder::Run> transparentRuns;
    std::vector<std::size_t> opaqueStarts;
    std::vector<std::size_t> transparentStarts;
    std::vector<std::size_t> transparentCounts;
    std::vector<float> instanceData;
    std::vector<QuadSource> quadSources;
    UiDrawList quadList;
    // This frame's opaque screen rectangles, and the screen's size in pixels.
    std::vector<UiVertex> occluders;
    Vector2Int screen{0};

    void Render(Scene& scene, const std::vector<const UiDrawList*>& uiLists);
    // Every camera's view, unless an opaque screen panel hides all of them.
    void RenderWorld(Scene& scene, const std::vector<const UiDrawList*>& uiLists);
    void RenderCamera(const Camera& camera, const std::vector<const UiDrawList*>& uiLists);
    void Collect(const Camera& camera, const std::vector<const UiDrawList*>& uiLists);
    // NOTE: an untextured opaque sprite that fills the view behind all
    // opaque geometry and draws first (a backdrop) leaves exactly the pixels
    // a clear to its colour leaves; shaded, it cost a software rasteriser a
    // fifth of a room frame. Takes it out of the pass and returns its colour.
    std::optional<Color> TakeBackdrop(const Camera& camera);
    void DrawOpaque();
    void DrawTransparent(const Camera& camera);
    void AddQuadItem(QuadSource source, const Shader* shader, float depth, int sortingOrder);
    std::size_t AppendInstances(const std::vector<DrawItem>& items, const BatchBuilder::Run& run);
    void AppendQuads(const DrawItem& item, const Camera& camera);
    void DrawMeshRun(const DrawItem& head, std::size_t firstInstance, std::size_t count);
    void DrawQuadRun(const DrawItem& head, std::size_t firstVertex, std::size_t count,
                     const GlSampler& sampler);
    // Written nearer than anything right after a camera's clear, the
    // depth under opaque screen rectangles fails the world's fragments there
    // before a software rasteriser shades them. The interface covers those
    // pixels whatever the world left in them.
    void MaskOccluded();
    void RenderScreenUi(const std::vector<const UiDrawList*>& uiLists);
    const Shader& ProgramShader(const Shader& shader);
    Program& ProgramFor(const Shader& shader, unsigned keywords);
    const GlShaderProgram* Use(const Shader& shader, unsigned keywords);
    void SetCulling(bool cullBackFaces);
    // Adds a draw to the stats; on llvmpipe, flushes once a slice is full.
    void CountDraw(std::size_t triangles);
    void Flush();
};

std::unique_ptr<SceneRenderer> SceneRenderer::Create() {
    auto impl = std::make_unique<Impl>();
    const auto* rendererName = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    impl->flushInSlices = rendererName != nullptr &&
                          std::string_view(rendererName).find("llvmpipe") != std::string_view::npos;
    // Only what every screen draws builds before the first frame: the canvases' program, with
    // and without a texture. The other built-ins build once that frame is shown.
    for (const unsigned keywords : {0u, Shader::kMainTextureKeyword}) {
        if (!impl->ProgramFor(*impl->uiShader, keywords).gl) return nullptr;
    }
    return std::unique_ptr<SceneRenderer>(new SceneRenderer(std::move(impl)));
}

SceneRenderer::SceneRenderer(std::unique_ptr<Impl> impl) : _impl(std::move(impl)) {}

SceneRenderer::~SceneRenderer() = default;

void SceneRenderer::Render(Scene& scene, const std::vector<const UiDrawList*>& uiLists) {
    _impl->Render(scene, uiLists);
}

const RenderStats& SceneRenderer::Stats() const noexcept {
    return _impl->stats;
}

void SceneRenderer::SetHiddenSurfaceRemoval(bool on) noexcept {
    _impl->removeHidden = on;
}

void SceneRenderer::Impl::Render(Scene& scene, const std::vector<const UiDrawList*>& uiLists) {
    stats = {};
    if (framesRendered == 1) {
        for (const Shader* shader : Shader::BuiltIns()) ProgramFor(*shader, 0);
    }
    framesRendered = std::min(framesRendered + 1, 2);
    screen = scene.App().ScreenSize();
    glViewport(0, 0, screen.x, screen.y);
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // Mesh triangles wind so that cross(b - a, c - a) points outwards; in the
    // engine's left-handed world that is clockwise on screen.
    glFrontFace(GL_CW);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);

    const RenderSettings& settings = scene.App().Statics<RenderSettings>();
    frame.ambient = Rgb(settings.ambientLight);
    frame.fog = {settings.fogStartDistance, settings.fogEndDistance};
    frame.fogColor = Rgb(settings.fogColor);
    fogKeyword = settings.fog ? Shader::kFogKeyword : 0;
    frame.lightColor = Vector3{0.0f};

    bool covered = false;
    occluders.clear();
    const float maskArea = std::max(
        kMinMaskArea, kMaskShare * static_cast<float>(screen.x) * static_cast<float>(screen.y));
    for (const UiDrawList* list : uiLists) {
        if (list->space != UiDrawList::Space::Screen || !removeHidden) continue;
        covered = covered || UiOcclusion::CoversScreen(*list, screen, opacity);
        UiOcclusion::AppendOccluders(*list, opacity, maskArea, occluders);
    }
    if (covered) {
        ClearToBlack();  // nothing of the world would show; spares a tiler reloading the old frame
    } else {
        RenderWorld(scene, uiLists);
    }
    RenderScreenUi(uiLists);

    if (++framesSincePrune >= kPruneInterval) {
        framesSincePrune = 0;
        meshes.Prune();
        textures.Prune();
        opacity.Prune();
    }
}

void SceneRenderer::Impl::RenderWorld(Scene& scene, const std::vector<const UiDrawList*>& uiLists) {
    // The components keep these lists as they come and go: with a thousand
    // grid faces in the scene, searching it each frame cost more than the sorting.
    Application& app = scene.App();
    renderers.clear();
    sprites.clear();
    particleSystems.clear();
    for (Renderer* renderer : LiveComponents<Renderer>::Of(app).All()) {
        if (renderer->GetMesh()) renderers.push_back(renderer);
    }
    for (SpriteRenderer* sprite : LiveComponents<SpriteRenderer>::Of(app).All()) {
        if (sprite->GetSprite()) sprites.push_back(sprite);
    }
    for (ParticleSystem* system : LiveComponents<ParticleSystem>::Of(app).All()) {
        if (!system->Particles().empty()) particleSystems.push_back(system);
    }
    cameras = LiveComponents<Camera>::Of(app).All();
    const std::vector<Light*>& lights = LiveComponents<Light>::Of(app).All();
    const Light* light = lights.empty() ? nullptr : lights.front();
    if (light != nullptr) {
        frame.lightDirection = light->Direction();
        frame.lightColor = Rgb(light->GetColor(), light->Intensity());
    }
    for (const Renderer* renderer : renderers) meshes.Get(renderer->GetMesh());

    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->Depth() < b->Depth(); });
    if (cameras.empty()) ClearToBlack();
    for (const Camera* camera : cameras) RenderCamera(*camera, uiLists);
}

void SceneRenderer::Impl::RenderCamera(const Camera& camera,
                                       const std::vector<const UiDrawList*>& uiLists) {
    frame.view = camera.ViewMatrix();
    frame.viewProjection = camera.ProjectionMatrix() * frame.view;
    ++pass;
    bound = nullptr;
    Collect(camera, uiLists);

    const std::optional<Color> backdrop = TakeBackdrop(camera);
    if (camera.ClearFlags() == Camera::Clear::Color || backdrop) {
        const Color background = backdrop.value_or(camera.BackgroundColor());
        glClearColor(background.r, background.g, background.b, background.a);
        glDepthMask(GL_TRUE);
        glClear(GL_COLOR_BUFFER_BIT | kDepthClear);
        MaskOccluded();
    } else if (camera.ClearFlags() == Camera::Clear::DepthOnly) {
        glDepthMask(GL_TRUE);
        glClear(kDepthClear);
        MaskOccluded();
    }
    DrawOpaque();
    if (flushInSlices) Flush();
    DrawTransparent(camera);
}

std::optional<Color> SceneRenderer::Impl::TakeBackdrop(const Camera& camera) {
    // Without its clear the camera draws over what earlier cameras left.
    if (camera.ClearFlags() == Camera::Clear::Nothing || transparent.empty()) return std::nullopt;
    const auto first =
        std::min_element(transparent.begin(), transparent.end(), BatchBuilder::DrawsBefore);
    if (first->source < 0) return std::nullopt;
    const QuadSource& source = quadSources[static_cast<std::size_t>(first->source)];
    if (source.sprite == nullptr || source.texture != nullptr) return std::nullopt;
    // Compared as the bytes the quad's vertices would carry.
    const Color color = source.sprite->GetColor();
    const std::array<std::uint8_t, 4> bytes{ChannelToByte(color.r), ChannelToByte(color.g),
                                            ChannelToByte(color.b), ChannelToByte(color.a)};
    if (bytes[3] != 255) return std::nullopt;
    const std::array<Vector3, 4> corners = SpriteCorners(*source.sprite);
    if (!Frustum(frame.viewProjection).FilledBy(corners)) return std::nullopt;
    const Vector3 eye = camera.transform().Position();
    const Vector3 forward = camera.transform().Forward();
    for (const Vector3& corner : corners) {
        if (glm::dot(corner - eye, forward) <= farthestOpaque) return std::nullopt;
    }
    transparent.erase(first);
    return Color{bytes[0] / 255.0f, bytes[1] / 255.0f, bytes[2] / 255.0f, 1.0f};
}

void SceneRenderer::Impl::DrawOpaque() {
    batches.Opaque(opaque, opaqueRuns);
    instanceData.clear();
    opaqueStarts.clear();
    for (const BatchBuilder::Run& run : opaqueRuns)
        opaqueStarts.push_back(AppendInstances(opaque, run));
    instances.Stream(instanceData.data(), instanceData.size() * sizeof(float));

    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    for (std::size_t r = 0; r < opaqueRuns.size(); ++r) {
        DrawMeshRun(opaque[opaqueRuns[r].first], opaqueStarts[r], opaqueRuns[r].count);
    }
}

void SceneRenderer::Impl::DrawTransparent(const Camera& camera) {
    batches.Transparent(transparent, transparentRuns);
    instanceData.clear();
    quadList.Clear();
    transparentStarts.clear();
    transparentCounts.clear();
    for (const BatchBuilder::Run& run : transparentRuns) {
        if (transparent[run.first].mesh != nullptr) {
            transparentStarts.push_back(AppendInstances(transparent, run));
            transparentCounts.push_back(run.count);
            continue;
        }
        const std::size_t first = quadList.vertices.size();
        for (std::size_t i = run.first; i < run.first + run.count; ++i)
            AppendQuads(transparent[i], camera);
        transparentStarts.push_back(first);
        transparentCounts.push_back(quadList.vertices.size() - first);
    }
    instances.Stream(instanceData.data(), instanceData.size() * sizeof(float));
    quads.Upload(quadList.vertices);

    glEnable(GL_BLEND);
    glDepthMask(GL_FALSE);
    for (std::size_t r = 0; r < transparentRuns.size(); ++r) {
        const DrawItem& head = transparent[transparentRuns[r].first];
        glDepthFunc(head.queue >= Shader::kOverlayQueue ? GL_ALWAYS : GL_LEQUAL);
        if (head.mesh != nullptr) {
            DrawMeshRun(head, transparentStarts[r], transparentCounts[r]);
        } else {
            DrawQuadRun(head, transparentStarts[r], transparentCounts[r],
                        head.shader == uiShader ? clamp : repeat);
        }
    }
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
}

void SceneRenderer::Impl::Collect(const Camera& camera,
                                  const std::vector<const UiDrawList*>& uiLists) {
    opaque.clear();
    transparent.clear();
    quadSources.clear();
    farthestOpaque = -std::numeric_limits<float>::infinity();
    const Frustum frustum(frame.viewProjection);
    const LayerMask mask = camera.CullingMask();
    const Vector3 eye = camera.transform().Position();
    const Vector3 forward = camera.transform().Forward();
    auto depthOf = [&](const Vector3& point) { return glm::dot(point - eye, forward); };

    for (const Renderer* renderer : renderers) {
        if (!mask.Includes(renderer->gameObject().Layer())) continue;
        const Mesh& mesh = *renderer->GetMesh();
        const Matrix4 model = renderer->transform().LocalToWorldMatrix();
        const Bounds bounds = mesh.GetBounds().Transformed(model);
        if (!frustum.Intersects(bounds)) continue;
        const float depth = depthOf(bounds.Center());
        const float farEnd = depth + glm::dot(bounds.Extents(), glm::abs(forward));
        const auto& materials = renderer->SharedMaterials();
        const std::size_t slots =
            std::min(materials.size(), static_cast<std::size_t>(mesh.SubMeshCount()));
        for (std::size_t slot = 0; slot < slots; ++slot) {
            const Material* material = materials[slot].get();
            if (material == nullptr) continue;
            DrawItem item{
                &mesh, static_cast<int>(slot), material, &material->GetShader(), nullptr, model,
                depth, material->RenderQueue()};
            // NOTE: "DISSOLVE" only while a surface is partly painted: the
            // noise costs a software rasteriser a fifth of a room frame, and
            // most of the time a surface is bare or done.
            item.keywords = (material->Keywords() | fogKeyword) & item.shader->Keywords();
            if (material->Transparent()) {
                transparent.push_back(item);
            } else {
                opaque.push_back(item);
                farthestOpaque = std::max(farthestOpaque, farEnd);
            }
        }
    }
    for (const SpriteRenderer* sprite : sprites) {
        if (!mask.Includes(sprite->gameObject().Layer())) continue;
        AddQuadItem({sprite, nullptr, nullptr, nullptr, sprite->GetSprite()->texture}, spriteShader,
                    depthOf(sprite->transform().Position()), sprite->SortingOrder());
    }
    for (const ParticleSystem* system : particleSystems) {
        if (!mask.Includes(system->gameObject().Layer())) continue;
        Vector3 centre{0.0f};
        for (const Particle& particle : system->Particles()) centre += particle.position;
        centre /= static_cast<float>(system->Particles().size());
        AddQuadItem({nullptr, system, nullptr, nullptr, particleTexture}, spriteShader,
                    depthOf(centre), 0);
    }
    for (const UiDrawList* list : uiLists) {
        if (list->space != UiDrawList::Space::World || !mask.Includes(list->layer) ||
            list->vertices.empty())
            continue;
        Vector3 centre{0.0f};
        for (const UiVertex& vertex : list->vertices) centre += vertex.position;
        centre /= static_cast<float>(list->vertices.size());
        for (const UiDrawCommand& command : list->commands) {
            AddQuadItem({nullptr, nullptr, list, &command, command.texture}, uiShader,
                        depthOf(centre), list->sortOrder);
        }
    }
}

void SceneRenderer::Impl::AddQuadItem(QuadSource source, const Shader* shader, float depth,
                                      int sortingOrder) {
    DrawItem item;
    item.shader = shader;
    item.texture = source.texture.get();
    item.depth = depth;
    item.queue = Shader::kTransparentQueue;
    item.sortingOrder = sortingOrder;
    item.source = static_cast<int>(quadSources.size());
    quadSources.push_back(std::move(source));
    transparent.push_back(item);
}

std::size_t SceneRenderer::Impl::AppendInstances(const std::vector<DrawItem>& items,
                                                 const BatchBuilder::Run& run) {
    constexpr std::size_t kFloats = 16 + Shader::kInstanceFloats;
    const std::size_t first = instanceData.size() / kFloats;
    for (std::size_t i = run.first; i < run.first + run.count; ++i) {
        const DrawItem& item = items[i];
        const float* matrix = glm::value_ptr(item.model);
        instanceData.insert(instanceData.end(), matrix, matrix + 16);
        float values[Shader::kInstanceFloats];
        item.material->WriteInstanceValues(values);
        instanceData.insert(instanceData.end(), values, values + Shader::kInstanceFloats);
    }
    return first;
}

void SceneRenderer::Impl::AppendQuads(const DrawItem& item, const Camera& camera) {
    const QuadSource& source = quadSources[static_cast<std::size_t>(item.source)];
    if (source.sprite != nullptr) {
        const Sprite& sprite = *source.sprite->GetSprite();
        quadList.AddQuad(SpriteCorners(*source.sprite), sprite.uvMin, sprite.uvMax,
                         source.sprite->GetColor(), nullptr, {});
    } else if (source.particles != nullptr) {
        // Camera-facing: each particle spans the camera's right and up axes.
        const Vector3 right = camera.transform().Right();
        const Vector3 up = camera.transform().Up();
        for (const Particle& particle : source.particles->Particles()) {
            const Vector3 r = right * (particle.size * 0.5f);
            const Vector3 u = up * (particle.size * 0.5f);
            const Vector3 p = particle.position;
            quadList.AddQuad({p - r - u, p - r + u, p + r + u, p + r - u}, {0, 0}, {1, 1},
                             particle.color, nullptr, {});
        }
    } else {
        const auto begin = source.list->vertices.begin() + source.command->firstVertex;
        quadList.vertices.insert(quadList.vertices.end(), begin,
                                 begin + source.command->vertexCount);
    }
}

const Shader& SceneRenderer::Impl::ProgramShader(const Shader& shader) {
    const auto [found, added] = programShaders.try_emplace(&shader, &shader);
    if (added) {
        for (const auto& [other, source] : programShaders) {
            if (source == other && other != &shader && shader.SameProgram(*other)) {
                found->second = other;
                break;
            }
        }
    }
    return *found->second;
}

SceneRenderer::Impl::Program& SceneRenderer::Impl::ProgramFor(const Shader& shader,
                                                              unsigned keywords) {
    const Shader& source = ProgramShader(shader);
    const std::pair key{&source, keywords & source.Keywords()};
    auto found = programs.find(key);
    if (found == programs.end()) {
        found = programs.emplace(key, Program{GlShaderProgram::Compile(source, key.second)}).first;
    }
    return found->second;
}

const GlShaderProgram* SceneRenderer::Impl::Use(const Shader& shader, unsigned keywords) {
    // Shaders made outside the built-in set, and keyword sets not needed
    // before, build on first use.
    Program& program = ProgramFor(shader, keywords);
    if (!program.gl) return nullptr;
    // NOTE: llvmpipe turns a program into machine code at its first draw, on
    // this thread, for some milliseconds; flushed first, its threads
    // rasterise the draws queued before it in the meantime.
    if (flushInSlices && !program.drawn) Flush();
    program.drawn = true;
    if (bound != &*program.gl) {
        program.gl->Use();
        bound = &*program.gl;
    }
    if (program.framedPass != pass) {
        program.gl->SetFrame(frame);
        program.framedPass = pass;
    }
    return &*program.gl;
}

void SceneRenderer::Impl::SetCulling(bool cullBackFaces) {
    if (cullBackFaces) {
        glEnable(GL_CULL_FACE);
    } else {
        glDisable(GL_CULL_FACE);
    }
}

void SceneRenderer::Impl::DrawMeshRun(const DrawItem& head, std::size_t firstInstance,
                                      std::size_t count) {
    const GlMesh* mesh = meshes.Find(head.mesh);
    const GlShaderProgram* program = Use(*head.shader, head.keywords);
    if (mesh == nullptr || program == nullptr) return;
    program->SetProperties(head.material, nullptr, textures, repeat);
    SetCulling(head.shader->CullBackFaces());
    const std::size_t triangles =
        mesh->Draw(head.subMesh, instances, firstInstance, static_cast<int>(count));
    if (triangles == 0) return;
    CountDraw(triangles);
}

void SceneRenderer::Impl::DrawQuadRun(const DrawItem& head, std::size_t firstVertex,
                                      std::size_t count, const GlSampler& sampler) {
    const QuadSource& source = quadSources[static_cast<std::size_t>(head.source)];
    const GlShaderProgram* program =
        Use(*head.shader, source.texture != nullptr ? Shader::kMainTextureKeyword : 0u);
    if (count < 3 || program == nullptr) return;
    program->SetProperties(nullptr, source.texture, textures, sampler);
    SetCulling(false);
    CountDraw(quads.Draw(firstVertex, count));
}

void SceneRenderer::Impl::CountDraw(std::size_t triangles) {
    stats.triangles += triangles;
    ++stats.drawCalls;
    trianglesSinceFlush += triangles;
    if (flushInSlices && trianglesSinceFlush >= kFlushSlice) Flush();
}

void SceneRenderer::Impl::Flush() {
    glFlush();
    trianglesSinceFlush = 0;
}

void SceneRenderer::Impl::MaskOccluded() {
    if (occluders.empty()) return;
    // Just inside the near plane of the screen's projection, which maps z to -z.
    constexpr float kNearest = 0.999f;
    for (UiVertex& vertex : occluders) vertex.position.z = kNearest;
    quads.Upload(occluders);
    const FrameUniforms world = frame;
    frame.view = Matrix4(1.0f);
    frame.viewProjection = ScreenProjection(screen);
    ++pass;
    bound = nullptr;
    if (const GlShaderProgram* program = Use(*uiShader, 0u)) {
        program->SetProperties(nullptr, nullptr, textures, clamp);
        glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
        glDisable(GL_BLEND);
        glDepthFunc(GL_ALWAYS);
        SetCulling(false);
        CountDraw(quads.Draw(0, occluders.size()));
        glDepthFunc(GL_LEQUAL);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    }
    frame = world;
    ++pass;
    bound = nullptr;
}

void SceneRenderer::Impl::RenderScreenUi(const std::vector<const UiDrawList*>& uiLists) {
    std::vector<const UiDrawList*> lists;
    for (const UiDrawList* list : uiLists) {
        if (list->space == UiDrawList::Space::Screen && !list->commands.empty())
            lists.push_back(list);
    }
    if (lists.empty()) return;
    std::stable_sort(lists.begin(), lists.end(), [](const UiDrawList* a, const UiDrawList* b) {
        return a->sortOrder < b->sortOrder;
    });

    quadList.Clear();
    for (const UiDrawList* list : lists) {
        const auto first = static_cast<std::uint32_t>(quadList.vertices.size());
        quadList.vertices.insert(quadList.vertices.end(), list->vertices.begin(),
                                 list->vertices.end());
        for (auto it = quadList.vertices.begin() + first; it != quadList.vertices.end(); ++it)
            it->position.z = 0.0f;
        for (UiDrawCommand command : list->commands) {
            command.firstVertex += first;
            // Neighbouring commands of one texture and clip are one draw.
            UiDrawCommand* last = quadList.commands.empty() ? nullptr : &quadList.commands.back();
            if (last != nullptr && last->texture == command.texture && last->clip == command.clip &&
                last->firstVertex + last->vertexCount == command.firstVertex) {
                last->vertexCount += command.vertexCount;
            } else {
                quadList.commands.push_back(std::move(command));
            }
        }
    }
    if (removeHidden) UiOcclusion::RemoveHidden(quadList, opacity);
    quads.Upload(quadList.vertices);

    frame.view = Matrix4(1.0f);
    frame.viewProjection = ScreenProjection(screen);
    ++pass;
    bound = nullptr;
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    SetCulling(false);
    for (const UiDrawCommand& command : quadList.commands) {
        const GlShaderProgram* program =
            Use(*uiShader, command.texture != nullptr ? Shader::kMainTextureKeyword : 0u);
        if (program == nullptr) continue;
        if (ClipSet(command.clip)) {
            glEnable(GL_SCISSOR_TEST);
            glScissor(static_cast<GLint>(command.clip.x), static_cast<GLint>(command.clip.y),
                      static_cast<GLsizei>(command.clip.z), static_cast<GLsizei>(command.clip.w));
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        // Blending a colour of full alpha leaves exactly that colour; without
        // it, a software rasteriser never reads back the pixels beneath.
        if (command.texture == nullptr && Opaque(quadList, command)) {
            glDisable(GL_BLEND);
        } else {
            glEnable(GL_BLEND);
        }
        program->SetProperties(nullptr, command.texture, textures, clamp);
        stats.triangles += quads.Draw(command.firstVertex, command.vertexCount);
        ++stats.drawCalls;
    }
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
}

}  // namespace engine
