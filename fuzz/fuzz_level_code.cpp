// A level code as a player pastes it, decoded against the shipped content. The first byte picks
// how the rest is used: as the code's text, or as packed level bytes sealed with a good
// checksum, so that the fuzzer also reaches the decoder past the checksum. Decoding must never
// crash; a code it accepts must encode back to itself and build or be refused with a reason.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "game/Content/ContentLoader.h"
#include "game/Content/LevelCode.h"
#include "game/InGame/Levels/SharedLevel.h"

namespace {

// Small enough levels are also proven, as play does; larger ones only built, to keep runs fast.
constexpr std::size_t kProvenItems = 8;

void Fail(const char* what, const std::string& code) {
    std::fprintf(stderr, "%s: %s\n", what, code.c_str());
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const game::ContentLoader::Result content = game::ContentLoader::Load(NOOK_CONTENT_DIR);
    if (size == 0) return 0;
    const std::string rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    const std::string code = data[0] % 2 == 0 ? rest : game::LevelCode::Seal(rest);
    const game::LevelCode::Decoded decoded = game::LevelCode::Decode(code, content.database);
    if (!decoded.draft) {
        if (decoded.error.empty()) Fail("refused without a reason", code);
        return 0;
    }
    const game::LevelCode::Encoded again = game::LevelCode::Encode(*decoded.draft);
    const std::size_t link = code.rfind("#level=");
    const std::string bare = link == std::string::npos ? code : code.substr(link + 7);
    if (again.code != bare) Fail("decoded, but encodes to another code", code);
    if (decoded.draft->items.size() <= kProvenItems) {
        const game::SharedLevel shared = game::SharedLevel::Open(code, content.database);
        if (!shared.level && shared.error.empty()) Fail("refused to play without a reason", code);
    } else if (decoded.draft->Build(content.database).level == nullptr &&
               decoded.draft->Build(content.database).problems.empty()) {
        Fail("refused to build without a reason", code);
    }
    return 0;
}
