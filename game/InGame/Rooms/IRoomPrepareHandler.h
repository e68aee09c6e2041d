#pragma once

namespace game {

// Something that gets a fresh room ready for its level.
class IRoomPrepareHandler {
public:
    virtual ~IRoomPrepareHandler() = default;
    // Puts the room's current design on with no paint; unless `force`, with the squash.
    virtual void Reset(bool force) = 0;

protected:
    IRoomPrepareHandler() = default;
    IRoomPrepareHandler(const IRoomPrepareHandler&) = default;
    IRoomPrepareHandler& operator=(const IRoomPrepareHandler&) = default;
};

}  // namespace game
