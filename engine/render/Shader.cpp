/*
 * Builds the table of built-in shaders on first use and answers lookups by name. Each property
 * name is turned into a process-wide integer id while the table is built, so later property
 * searches and program comparisons work on integers. Find and BuiltIns both hand out pointers into
 * that one table.
 */
#include "engine/render/Shader.h"

#include <algorithm>
#include <mutex>
#include <unordered_map>

#include "engine/base/Log.h"
#include "engine/render/shaders/ShaderSources.h"

namespace engine {
namespace {

using Type = Shader::PropertyType;

// The id is taken before the name is moved into the property; the other way round would look up a
// moved-from string. A slot of -1 leaves the property out of the per-instance floats.
Shader::Property Declare(std::string name, Type type, Vector4 defaultValue, int instanceSlot = -1) {
    const int id = Shader::PropertyToID(name);
    return {std::move(name), id, type, defaultValue, instanceSlot};
}

constexpr Vector4 kWhite{1.0f};
constexpr unsigned kLitKeywords = Shader::kMainTextureKeyword | Shader::kFogKeyword;

std::vector<Shader> MakeBuiltIns() {
    std::vector<Shader> shaders;
    shaders.emplace_back(Shader::Definition{
        "Lit",
        shaders::CommonVertex(),
        shaders::LitFragment(),
        Shader::kGeometryQueue,
        true,
        {Declare("_Color", Type::Color, kWhite, 0), Declare("_MainTex", Type::Texture, kWhite)},
        kLitKeywords});
    // _Color at slot 0 fills floats 0 to 3 and the four flags take 4 to 7, which uses up all
    // kInstanceFloats. _BlockedColor therefore has no slot and can't vary within a batch.
    shaders.emplace_back(
        Shader::Definition{"GridFace",
                           shaders::GridFaceVertex(),
                           shaders::GridFaceFragment(),
                           Shader::kTransparentQueue,
                           false,
                           {Declare("_Color", Type::Color, {0.45f, 0.82f, 0.95f, 1.0f}, 0),
                            Declare("_Enabled", Type::Float, {1.0f, 0, 0, 0}, 4),
                            Declare("_Hovered", Type::Float, {0.0f, 0, 0, 0}, 5),
                            Declare("_CanPlace", Type::Float, {1.0f, 0, 0, 0}, 6),
                            Declare("_NotEmpty", Type::Float, {0.0f, 0, 0, 0}, 7),
                            Declare("_BlockedColor", Type::Color, {1.0f, 0.45f, 0.2f, 1.0f})}});
    shaders.emplace_back(
        Shader::Definition{"RoomSurface",
                           shaders::CommonVertex(),
                           shaders::RoomSurfaceFragment(),
                           Shader::kGeometryQueue,
                           true,
                           {Declare("_Color", Type::Color, kWhite, 0),
                            Declare("_Dissolve", Type::Float, {0.0f, 0, 0, 0}, 4),
                            Declare("_BaseColor", Type::Color, {0.85f, 0.85f, 0.85f, 1.0f}),
                            Declare("_MainTex", Type::Texture, kWhite),
                            Declare("_PatternScale", Type::Float, {1.0f, 0, 0, 0})},
                           kLitKeywords | Shader::kDissolveKeyword});
    // These two differ in name only, so SameProgram holds between them and one compiled program
    // can serve both.
    for (const char* name : {"Sprite", "Unlit/UI"}) {
        shaders.emplace_back(Shader::Definition{
            name,
            shaders::CommonVertex(),
            shaders::UnlitFragment(),
            Shader::kTransparentQueue,
            false,
            {Declare("_Color", Type::Color, kWhite, 0), Declare("_MainTex", Type::Texture, kWhite)},
            Shader::kMainTextureKeyword});
    }
    return shaders;
}

// Built once, on the first call, and const afterwards: the vector never reallocates, so pointers
// to its elements stay valid.
const std::vector<Shader>& Library() {
    static const std::vector<Shader> library = MakeBuiltIns();
    return library;
}

}  // namespace

Shader::Shader(Definition definition) : _definition(std::move(definition)) {}

// Ids count up from 1 in order of first request: the first name gets 1, the second 2, and asking
// for the first again returns 1, because try_emplace leaves an existing entry alone. No name gets
// 0, the default of Property::id. The numbers depend on call order, so they mean nothing outside
// this process.
int Shader::PropertyToID(std::string_view name) {
    static std::mutex mutex;
    static std::unordered_map<std::string, int> ids;
    const std::lock_guard lock(mutex);
    return ids.try_emplace(std::string(name), static_cast<int>(ids.size()) + 1).first->second;
}

const Shader* Shader::Find(std::string_view name) {
    for (const Shader& shader : Library()) {
        if (shader.Name() == name) return &shader;
    }
    Log::Error("[Render] no shader named \"" + std::string(name) + "\"");
    return nullptr;
}

const std::vector<const Shader*>& Shader::BuiltIns() {
    static const std::vector<const Shader*> all = [] {
        std::vector<const Shader*> result;
        for (const Shader& shader : Library()) result.push_back(&shader);
        return result;
    }();
    return all;
}

// The order is fixed, so equal masks give equal text: a mask of 5 (1 | 4) yields MAIN_TEXTURE,
// then DISSOLVE. Other bits are ignored.
std::string Shader::KeywordDefines(unsigned keywords) {
    std::string defines;
    if ((keywords & kMainTextureKeyword) != 0) defines += "#define MAIN_TEXTURE\n";
    if ((keywords & kFogKeyword) != 0) defines += "#define FOG\n";
    if ((keywords & kDissolveKeyword) != 0) defines += "#define DISSOLVE\n";
    return defines;
}

// Name, render queue and face culling are left out, as they don't affect the compiled program.
// Properties must match in order as well as content.
bool Shader::SameProgram(const Shader& other) const noexcept {
    const auto sameProperty = [](const Property& a, const Property& b) {
        return a.id == b.id && a.type == b.type && a.defaultValue == b.defaultValue &&
               a.instanceSlot == b.instanceSlot;
    };
    return VertexSource() == other.VertexSource() && FragmentSource() == other.FragmentSource() &&
           Keywords() == other.Keywords() &&
           std::equal(Properties().begin(), Properties().end(), other.Properties().begin(),
                      other.Properties().end(), sameProperty);
}

const Shader::Property* Shader::FindProperty(int id) const noexcept {
    for (const Property& property : _definition.properties) {
        if (property.id == id) return &property;
    }
    return nullptr;
}

}  // namespace engine
