/*
 * Gives each new object its own lifetime token and an id counting up from 1.
 */
#include "engine/base/Object.h"

namespace engine {
namespace {
std::uint64_t NextInstanceId() {
    static std::uint64_t next = 1;
    return next++;
}
}  // namespace

Object::Object() : _life(std::make_shared<char>(0)), _instanceId(NextInstanceId()) {}

Object::~Object() = default;

}  // namespace engine
