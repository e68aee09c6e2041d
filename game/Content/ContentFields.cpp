/*
 * Reads and checks single JSON fields for the asset readers, reporting a refused value at its own
 * field. Required fields come back as nullopt after a problem, while fields with a default fall
 * back to it, so a reader can go on and find further problems. A fallback looks like any normal
 * value, so only the report shows that the file was bad.
 */
#include "game/Content/ContentFields.h"

#include "engine/content/ContentNames.h"
#include "game/Content/ContentLimits.h"

namespace game {

using engine::JsonReader;
using engine::Vector3Int;

Vector3Int ContentFields::FlippedSize(Vector3Int size) {
    return {size.z, size.y, size.x};
}

int ContentFields::Volume(Vector3Int size) {
    // At the largest size CheckSize accepts this is 16 * 16 * 16 = 4096, far from overflow.
    return size.x * size.y * size.z;
}

std::optional<std::string> ContentFields::ReadName(const JsonReader& object, std::string_view key) {
    const std::optional<JsonReader> field = object.Field(key);
    if (!field) return std::nullopt;
    std::optional<std::string> text = field->As<std::string>();
    if (text && text->empty()) {
        field->Error("must not be empty");
        return std::nullopt;
    }
    return text;
}

std::optional<std::string> ContentFields::ReadMatchedName(const JsonReader& object,
                                                          std::string_view key) {
    std::optional<std::string> name = ReadName(object, key);
    if (name && !engine::IsAscii(*name)) {
        object.OptionalField(key)->Error("must be plain ASCII, since it is matched ignoring case");
        return std::nullopt;
    }
    return name;
}

std::optional<std::string> ContentFields::CheckAssetId(const JsonReader& field) {
    std::optional<std::string> id = field.As<std::string>();
    if (id && !engine::IsContentId(*id)) {
        field.Error(ContentText::Quoted(*id) + " is not a lowercase_snake id");
        return std::nullopt;
    }
    return id;
}

std::string ContentFields::ReadOptionalAssetId(const JsonReader& object, std::string_view key) {
    const std::optional<JsonReader> field = object.OptionalField(key);
    // A refused id gives the same empty string as an absent field; only the report tells them
    // apart.
    return field ? CheckAssetId(*field).value_or("") : "";
}

std::optional<Vector3Int> ContentFields::ReadSize(const JsonReader& object, std::string_view key) {
    const std::optional<JsonReader> field = object.Field(key);
    if (!field) return std::nullopt;
    return ContentLimits::CheckSize(*field, field->As<Vector3Int>());
}

int ContentFields::ReadAmount(const JsonReader& object, std::string_view key, int fallback) {
    // The fallback must itself be in range: with the field absent it is the value tested, and
    // there would be no field to report at.
    const int amount = object.Get<int>(key, fallback);
    if (amount < 0) {
        object.OptionalField(key)->Error("must not be negative");
    } else if (amount > ContentLimits::kMaxAmount) {
        object.OptionalField(key)->Error("must be at most " +
                                         std::to_string(ContentLimits::kMaxAmount));
    } else {
        return amount;
    }
    return fallback;
}

float ContentFields::ReadPositive(const JsonReader& object, std::string_view key, float fallback) {
    const float value = object.Get<float>(key, fallback);
    // Asking for above 0, rather than refusing 0 and below, turns away NaN too. The fallback must
    // pass this test as well.
    if (value > 0.0f) return value;
    object.OptionalField(key)->Error("must be above 0");
    return fallback;
}

}  // namespace game
