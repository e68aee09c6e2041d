/*
 * Checks and compares content names byte by byte, with its own ASCII tests so that no locale
 * setting affects the answer.
 */
#include "engine/content/ContentNames.h"

#include <algorithm>

namespace engine {
namespace {

constexpr bool IsLower(char c) noexcept {
    return c >= 'a' && c <= 'z';
}
constexpr bool IsDigit(char c) noexcept {
    return c >= '0' && c <= '9';
}
constexpr char ToLower(char c) noexcept {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

}  // namespace

bool IsContentId(std::string_view text) noexcept {
    if (text.empty() || !IsLower(text.front())) return false;
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return IsLower(c) || IsDigit(c) || c == '_'; });
}

bool NamesEqualIgnoringCase(std::string_view a, std::string_view b) noexcept {
    // Passing both end iterators makes a difference in length count, so "sofa" does not match
    // "sofa_2".
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](char x, char y) { return ToLower(x) == ToLower(y); });
}

bool IsAscii(std::string_view text) noexcept {
    // Where char is signed, bytes from 0x80 up are negative and would pass without the cast.
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

}  // namespace engine
