/*
 * Searches a transform hierarchy by name with a first-in, first-out queue, so a shallower match
 * wins over a deeper one.
 */
#include "game/Base/TransformExtension.h"

#include <deque>

#include "engine/core/GameObject.h"

namespace game {

engine::Transform* TransformExtension::FindDeepChild(engine::Transform& aParent,
                                                     std::string_view aName) {
    std::deque<engine::Transform*> queue{&aParent};
    while (!queue.empty()) {
        engine::Transform* current = queue.front();
        queue.pop_front();
        if (current->gameObject().Name() == aName) return current;
        // Children join behind the rest of their parent's level, which keeps the queue ordered by
        // depth.
        for (engine::Transform* child : current->Children()) queue.push_back(child);
    }
    return nullptr;
}

}  // namespace game
