/*
 * Stores handlers by event name and gives each dispatch its own list to walk. Registering appends
 * a shared entry, and a dispatch copies the pointers to those entries, so handlers may register or
 * unregister while it runs. The removed flag carries an unregistration into copies already taken.
 */
#include "engine/events/EventBus.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/base/TypeName.h"

namespace engine {
namespace {
// Shows "std::tuple<int, float>" as "(int, float)".
std::string Readable(std::type_index type) {
    std::string name = TypeName(type);
    if (name.starts_with("std::tuple<") && name.ends_with(">")) {
        // Drops the 11 characters of the prefix and the closing bracket, so the 22 characters in
        // the example leave the 10 of "int, float".
        name = "(" + name.substr(11, name.size() - 12) + ")";
    }
    return name;
}
}  // namespace

void EventBus::Add(std::string_view name, Key key, std::type_index signature,
                   std::shared_ptr<void> call) {
    auto it = _handlers.find(name);
    if (it == _handlers.end())
        it = _handlers.emplace(std::string(name), std::vector<std::shared_ptr<Entry>>{}).first;
    it->second.push_back(std::make_shared<Entry>(Entry{key, signature, std::move(call), false}));
}

void EventBus::Remove(std::string_view name, const Key& key) {
    auto it = _handlers.find(name);
    if (it == _handlers.end()) return;
    auto& list = it->second;
    // The latest registration goes first, so Register/Unregister pairs nest.
    auto found =
        std::find_if(list.rbegin(), list.rend(), [&](const auto& e) { return e->key == key; });
    if (found == list.rend()) return;
    (*found)->removed = true;
    // base() of a reverse iterator points one past its element, so stepping on once first gives
    // the element itself.
    list.erase(std::next(found).base());
}

std::vector<std::shared_ptr<EventBus::Entry>> EventBus::Snapshot(std::string_view name) const {
    auto it = _handlers.find(name);
    if (it == _handlers.end()) return {};
    return {it->second.rbegin(), it->second.rend()};
}

int EventBus::HandlerCount(std::string_view name) const {
    auto it = _handlers.find(name);
    // A name keeps its empty list after its last handler goes, so both cases give 0.
    return it == _handlers.end() ? 0 : static_cast<int>(it->second.size());
}

int EventBus::TotalHandlerCount() const {
    std::size_t total = 0;
    for (const auto& [name, list] : _handlers) total += list.size();
    return static_cast<int>(total);
}

void EventBus::ReportMismatch(std::string_view name, std::type_index handler,
                              std::type_index raised) {
    Log::Error("[EventBus] '" + std::string(name) + "' raised with " + Readable(raised) +
               " but a handler takes " + Readable(handler) + "; that handler was not called");
}

}  // namespace engine
