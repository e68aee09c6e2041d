/*
 * Checks how a SingletonBehaviour finds its instance: it uses one from the scene, creates one if
 * there is none, and refuses to create another after the instance was destroyed. Most tests tell
 * these paths apart by the log, since searching or creating writes a message and a repeated
 * request does not. Kept is tested as the variant that stores the instance in a caller's Ref.
 */
#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/Ref.h"
#include "game/Base/SingletonBehaviour.h"

namespace game {

struct TestManager final : SingletonBehaviour<TestManager> {
    // Counts the OnCreated calls, so a test can see that creation ran the hook once.
    int created{0};
    int setting{0};  // a field a scene would set
    void OnCreated() override { ++created; }
};

namespace {

using engine::LogLevel;

struct SingletonTest : ::testing::Test {
    engine::Application app;
    engine::LogCapture log;
};

TEST_F(SingletonTest, MissingInstanceIsCreatedOnceAndLogged) {
    TestManager* first = TestManager::instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->gameObject().Name(), "(singleton) game::TestManager");
    EXPECT_EQ(first->created, 1);
    EXPECT_EQ(first->setting, 0) << "a created instance has none of the scene's settings";
    EXPECT_EQ(log.Count(LogLevel::Info, "(singleton) game::TestManager"), 1);

    EXPECT_EQ(TestManager::instance(), first);
    EXPECT_EQ(log.Lines().size(), 1u) << "the second request logs nothing";
}

TEST_F(SingletonTest, SceneInstanceIsFoundAndNamedInTheLog) {
    TestManager& placed = app.GetScene().CreateGameObject("Managers").AddComponent<TestManager>();
    placed.setting = 7;
    EXPECT_EQ(TestManager::instance(), &placed);
    EXPECT_TRUE(
        log.Contains(LogLevel::Info, "[Singleton] Using instance already created: Managers"));
}

TEST_F(SingletonTest, TwoInstancesGiveTheErrorAndTheFirstIsUsed) {
    TestManager& first = app.GetScene().CreateGameObject("first").AddComponent<TestManager>();
    app.GetScene().CreateGameObject("second").AddComponent<TestManager>();
    // The instance created first wins; the duplicate causes an error message but does not stop the
    // call.
    EXPECT_EQ(TestManager::instance(), &first);
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "[Singleton] Something went really wrong  - there should never be "
                             "more than 1 singleton! Reopening the scene might fix it."));
}

TEST_F(SingletonTest, AfterTheInstanceIsDestroyedNoneIsReturnedAgain) {
    TestManager* first = TestManager::instance();
    app.GetScene().Destroy(first->gameObject());
    // The step completes the destruction, after which the request below must see the instance as
    // gone.
    app.Step(0.0f);
    // Drops the messages from creating the instance, leaving only those of the next request.
    log.Clear();
    EXPECT_EQ(TestManager::instance(), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Warning,
                             "[Singleton] Instance 'game::TestManager' already destroyed on "
                             "application quit. Won't create again - returning null."));
}

// A component keeps the instance it was handed when the scene was wired; one built on its own
// finds the scene's on first use and keeps that.
TEST_F(SingletonTest, KeptIsTheHandedInstanceElseTheScenesFoundOnce) {
    TestManager& placed = app.GetScene().CreateGameObject("Managers").AddComponent<TestManager>();
    // Made second on purpose: a search would return placed, so getting handed back proves that the
    // reference was used.
    TestManager& handed = app.GetScene().CreateGameObject("Fixture").AddComponent<TestManager>();
    engine::Ref<TestManager> given = &handed;
    EXPECT_EQ(&TestManager::Kept(given), &handed);
    EXPECT_TRUE(log.Lines().empty()) << "the scene was not searched";

    engine::Ref<TestManager> found;
    EXPECT_EQ(&TestManager::Kept(found), &placed);
    // Kept stores what it found in the caller's reference, which is what spares the next call a
    // search.
    EXPECT_EQ(found.Get(), &placed);
    log.Clear();
    EXPECT_EQ(&TestManager::Kept(found), &placed);
    EXPECT_TRUE(log.Lines().empty()) << "kept: not searched again";
}

using SingletonDeathTest = SingletonTest;

// The suite has its own name because GoogleTest runs suites ending in DeathTest before the others.
TEST_F(SingletonDeathTest, KeptAfterTheInstanceIsGoneStopsTheProgram) {
    // This style starts the test again in a fresh process, so the lines up to EXPECT_DEATH run
    // there as well.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    engine::Ref<TestManager> kept = TestManager::instance();
    app.GetScene().Destroy(kept->gameObject());
    app.Step(0.0f);
    // Where instance() returns null with a warning, Kept ends the program, as it returns a
    // reference and has no null to give.
    EXPECT_DEATH((void)TestManager::Kept(kept), "game::TestManager is used after it is gone");
}

// Builds its own applications instead of using the fixture, because the "already destroyed" state
// has to end with the first one and not block creation in the second.
TEST(SingletonState, EachApplicationStartsClean) {
    {
        engine::Application first;
        ASSERT_NE(TestManager::instance(), nullptr);
        first.GetScene().Destroy(TestManager::instance()->gameObject());
        first.Step(0.0f);
        EXPECT_EQ(TestManager::instance(), nullptr);
    }
    engine::Application second;
    EXPECT_NE(TestManager::instance(), nullptr);
}

}  // namespace
}  // namespace game
