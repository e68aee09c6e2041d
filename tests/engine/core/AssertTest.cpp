/*
 * Checks both ways an assert can fail: fatally, stopping the program, or softly, where NOOK_ASSERT
 * logs an error and yields false so that the caller can carry on. The soft tests share a fixture
 * that switches the mode and captures the log. The death tests run their statement in a child
 * process and match the message it prints.
 */
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/core/Application.h"
#include "engine/core/Assert.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace {

using engine::Application;
using engine::GameObject;
using engine::LogCapture;
using engine::LogLevel;

// Test programs make failed asserts fatal, whatever the build type.
TEST(Assert, IsFatalInTestPrograms) {
    EXPECT_TRUE(engine::AssertsFatal());
}

// A release game keeps going: the failure is logged with where it happened and reads false.
struct SoftAsserts : testing::Test {
    SoftAsserts() { engine::SetAssertsFatal(false); }
    // Runs even when an ASSERT_ macro leaves the test early, so later tests find asserts fatal
    // again.
    ~SoftAsserts() override { engine::SetAssertsFatal(true); }
    LogCapture log;
};

TEST_F(SoftAsserts, FailureIsLoggedAndReadsFalse) {
    const int* missing = nullptr;
    EXPECT_FALSE(NOOK_ASSERT(missing != nullptr, "the value is missing"));
    EXPECT_TRUE(NOOK_ASSERT(missing == nullptr, "never logged"));
    // Exactly one entry: the condition that holds adds nothing to the log.
    ASSERT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "[Assert] the value is missing"));
    // The text stops at the colon before the line number, so edits above do not break it.
    EXPECT_TRUE(log.Contains(LogLevel::Error, "missing != nullptr, AssertTest.cpp:"));
}

TEST_F(SoftAsserts, TransformRefusesToBecomeAChildOfItsDescendant) {
    Application app;
    GameObject& parent = app.GetScene().CreateGameObject("parent");
    GameObject& child = app.GetScene().CreateGameObject("child");
    child.transform().SetParent(&parent.transform());
    // The child already hangs under the parent, so accepting this would close a loop. The parent
    // stays a root instead.
    parent.transform().SetParent(&child.transform());
    EXPECT_EQ(parent.transform().Parent(), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "cannot become a child of its own descendant"));
}

using AssertDeathTest = testing::Test;

TEST_F(AssertDeathTest, UsingAFreedObjectThroughItsRefStopsTheProgram) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The Step matters: Destroy alone leaves the object's memory valid until the end of the frame,
    // and the Ref still reads as set until then.
    EXPECT_DEATH(
        {
            Application app;
            engine::Ref<GameObject> ref(&app.GetScene().CreateGameObject("gone"));
            app.GetScene().Destroy(*ref);
            app.Step(0.0f);
            (*ref).SetActive(false);
        },
        "a Ref to a freed or missing object is used");
}

TEST_F(AssertDeathTest, NoRunningApplicationStopsTheProgram) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH((void)Application::Current(), "no Application is running");
}

}  // namespace
