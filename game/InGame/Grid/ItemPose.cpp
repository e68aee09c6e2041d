/*
 * Lists the orientations of an item by turning its authored pose until one repeats, so callers can
 * try each pose once.
 */
#include "game/InGame/Grid/ItemPose.h"

#include <algorithm>

#include "game/InGame/Items/ItemData.h"

namespace game {

CanPlaceOptions ItemPose::TurnedOptions(CanPlaceOptions options) noexcept {
    // The left wall is tested first, so an item allowed on both walls turns to the right wall
    // only.
    if (HasFlag(options, CanPlaceOptions::LeftWall)) return CanPlaceOptions::RightWall;
    if (HasFlag(options, CanPlaceOptions::RightWall)) return CanPlaceOptions::LeftWall;
    return options;
}

std::vector<ItemPose> ItemPose::AllOf(const ItemData& item) {
    std::vector<ItemPose> poses;
    ItemPose pose{0, false, item.CanPlaceOptions(), item.GridSize(), item.Holes()};
    // The orientation and the surfaces decide everything else, and they repeat within three
    // turns.
    while (std::none_of(poses.begin(), poses.end(), [&](const ItemPose& seen) {
        return seen.flipped == pose.flipped && seen.options == pose.options;
    })) {
        poses.push_back(pose);
        pose.turns += 1;
        pose.flipped = !pose.flipped;
        pose.options = TurnedOptions(pose.options);
        pose.size = {pose.size.z, pose.size.y, pose.size.x};
        pose.holes = pose.flipped ? item.FlippedHoles() : item.Holes();
    }
    return poses;
}

}  // namespace game
