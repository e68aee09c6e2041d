/*
 * Checks that a slot belongs to one application and one service type. Calls reach the current
 * application, which is the newest one, and the earlier one again once that is destroyed.
 */
#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/ServiceSlot.h"

namespace {

struct Service {};
struct OtherService {};

TEST(ServiceSlot, EachApplicationHasItsOwnSlotPerServiceType) {
    // Declared first so that it outlives the application holding its address.
    Service shared;
    engine::Application first;
    EXPECT_EQ(engine::ServiceSlot<Service>::Get(), nullptr);
    engine::ServiceSlot<Service>::Set(&shared);
    EXPECT_EQ(engine::ServiceSlot<Service>::Get(), &shared);
    EXPECT_EQ(engine::ServiceSlot<OtherService>::Get(), nullptr);
    {
        engine::Application second;
        EXPECT_EQ(engine::ServiceSlot<Service>::Get(), nullptr) << "a new application starts empty";
    }
    EXPECT_EQ(engine::ServiceSlot<Service>::Get(), &shared);
    engine::ServiceSlot<Service>::Set(nullptr);
    EXPECT_EQ(engine::ServiceSlot<Service>::Get(), nullptr);
}

}  // namespace
