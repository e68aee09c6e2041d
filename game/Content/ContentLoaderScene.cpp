/*
 * Reads the scene file into a SceneLayout, where each helper fills one section in place. The
 * layout begins with the values SceneLayout is created with, and a section or field that cannot be
 * read leaves its value as it was. ReadScene therefore returns a layout as soon as the root is an
 * object, and mistakes further down show only as reports. Within a section the order can matter,
 * since some limits depend on a value read just before.
 */
#include "game/Content/ContentLoader.h"

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "engine/content/JsonReader.h"
#include "game/Content/SceneLayout.h"

namespace game {
namespace {

using engine::JsonReader;

// Exact channels rather than "#RRGGBB", whose steps of 1/255 miss the values the scene was made
// with.
std::optional<engine::Color> ReadColor(const JsonReader& object, std::string_view key) {
    const std::optional<JsonReader> field = object.Field(key);
    if (!field) return std::nullopt;
    const nlohmann::json& value = field->Value();
    if (value.is_array() && value.size() == 4) {
        float channels[4];
        bool valid = true;
        // Stops at the first entry that is no number, since get<float> throws on a string, for
        // example. A channel out of range ends the loop on the next round, and the colour is built
        // only when all four passed.
        for (std::size_t i = 0; i < 4; ++i) {
            valid = valid && value[i].is_number();
            if (!valid) break;
            channels[i] = value[i].get<float>();
            // Both ends are allowed. [1, 0.5, 0, 1] passes, while [1, 0.5, 0, 1.2] fails at the
            // last channel.
            valid = channels[i] >= 0.0f && channels[i] <= 1.0f;
        }
        if (valid) return engine::Color{channels[0], channels[1], channels[2], channels[3]};
    }
    // A wrong shape and a bad channel both end here, so the field gets a single report.
    field->Error("expected a colour [r, g, b, a], each from 0 to 1");
    return std::nullopt;
}

// Reads a required number that must lie strictly above least. leastName is what the message calls
// the limit, so it can name another field, as in "must be above nearClip".
std::optional<float> ReadAbove(const JsonReader& object, std::string_view key, float least,
                               std::string_view leastName) {
    const std::optional<float> value = object.Get<float>(key);
    if (!value || *value > least) return value;
    // The field can be dereferenced here because Get has just read a number from it.
    object.OptionalField(key)->Error("must be above " + std::string(leastName));
    return std::nullopt;
}

// A required number above 0.
std::optional<float> ReadAboveZero(const JsonReader& object, std::string_view key) {
    return ReadAbove(object, key, 0.0f, "0");
}

// A required part of the file; nullopt after a report when it is missing or no object.
std::optional<JsonReader> ReadSection(const JsonReader& root, std::string_view key,
                                      std::initializer_list<std::string_view> fields) {
    std::optional<JsonReader> section = root.Field(key);
    // ExpectObject is asked only of a section that exists; the order of the two tests matters, as
    // an empty optional must not be dereferenced.
    if (!section || !section->ExpectObject()) return std::nullopt;
    section->ReportUnknownFields(fields);
    return section;
}

void ReadCamera(const JsonReader& root, SceneLayout::Camera& camera) {
    const std::optional<JsonReader> section =
        ReadSection(root, "camera", {"background", "nearClip", "farClip", "blendSeconds"});
    if (!section) return;
    // Falling back to the field's own current value is how a default survives a missing or bad
    // entry; the other readers do the same.
    camera.background = ReadColor(*section, "background").value_or(camera.background);
    camera.nearClip = ReadAboveZero(*section, "nearClip").value_or(camera.nearClip);
    // nearClip has to be settled first, as it is the limit here: the value from the file, or the
    // default if that one was refused. With nearClip at 0.5, a farClip of 0.5 is refused too.
    camera.farClip =
        ReadAbove(*section, "farClip", camera.nearClip, "nearClip").value_or(camera.farClip);
    // Zero is a valid blend time, so this cannot go through ReadAboveZero as the clip distances
    // do.
    camera.blendSeconds = section->Get<float>("blendSeconds").value_or(camera.blendSeconds);
    if (camera.blendSeconds < 0.0f) {
        section->OptionalField("blendSeconds")->Error("must not be negative");
    }
}

void ReadBackdrop(const JsonReader& root, SceneLayout::Backdrop& backdrop) {
    const std::optional<JsonReader> section = ReadSection(root, "backdrop", {"distance", "size"});
    if (!section) return;
    backdrop.distance = ReadAboveZero(*section, "distance").value_or(backdrop.distance);
    backdrop.size = ReadAboveZero(*section, "size").value_or(backdrop.size);
}

void ReadLight(const JsonReader& root, SceneLayout::Light& light) {
    const std::optional<JsonReader> section =
        ReadSection(root, "light", {"rotation", "intensity", "ambient"});
    if (!section) return;
    light.rotation = section->Get<engine::Vector3>("rotation").value_or(light.rotation);
    // An intensity of 0 is refused, while the rotation above takes any vector.
    light.intensity = ReadAboveZero(*section, "intensity").value_or(light.intensity);
    light.ambient = ReadColor(*section, "ambient").value_or(light.ambient);
}

void ReadFog(const JsonReader& root, SceneLayout::Fog& fog) {
    const std::optional<JsonReader> section = ReadSection(root, "fog", {"start", "end"});
    if (!section) return;
    fog.start = ReadAboveZero(*section, "start").value_or(fog.start);
    // Follows the same rule as the clip distances: end is compared with the start already stored,
    // so the two lines cannot be swapped. A start of 10 needs an end above 10.
    fog.end = ReadAbove(*section, "end", fog.start, "start").value_or(fog.end);
}

void ReadTown(const JsonReader& root, SceneLayout::Town& town) {
    const std::optional<JsonReader> section = ReadSection(
        root, "town",
        {"sky", "housePosition", "lightRotation", "houseLightIntensity", "roomLightIntensity"});
    if (!section) return;
    town.sky = ReadColor(*section, "sky").value_or(town.sky);
    town.housePosition =
        section->Get<engine::Vector3>("housePosition").value_or(town.housePosition);
    town.lightRotation =
        section->Get<engine::Vector3>("lightRotation").value_or(town.lightRotation);
    // Both intensities must be above 0; the position and the rotation have no limits.
    town.houseLightIntensity =
        ReadAboveZero(*section, "houseLightIntensity").value_or(town.houseLightIntensity);
    town.roomLightIntensity =
        ReadAboveZero(*section, "roomLightIntensity").value_or(town.roomLightIntensity);
}

void ReadMetaHouse(const JsonReader& root, SceneLayout::MetaHouse& metaHouse) {
    const std::optional<JsonReader> section = ReadSection(root, "metaHouse", {"lightRotation"});
    if (!section) return;
    metaHouse.lightRotation =
        section->Get<engine::Vector3>("lightRotation").value_or(metaHouse.lightRotation);
}

}  // namespace

std::shared_ptr<const SceneLayout> ContentLoader::ReadScene(const JsonReader& root) {
    if (!root.ExpectObject()) return nullptr;
    root.ReportUnknownFields({"camera", "backdrop", "light", "fog", "town", "metaHouse"});
    // Created afresh on each call, so the defaults never carry over from an earlier read.
    auto layout = std::make_shared<SceneLayout>();
    ReadCamera(root, layout->camera);
    ReadBackdrop(root, layout->backdrop);
    ReadLight(root, layout->light);
    ReadFog(root, layout->fog);
    ReadTown(root, layout->town);
    ReadMetaHouse(root, layout->metaHouse);
    // The pointer turns into one to const here, so receivers share the layout but cannot change it
    // through that pointer.
    return layout;
}

}  // namespace game
