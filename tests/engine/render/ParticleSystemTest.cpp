/*
 * Steps particle systems through an application in fixed frames and checks how many particles
 * live, where they are and what state the system reports. The fixture supplies a system that
 * neither plays by itself nor loses particles to age, so each test switches on just the behaviour
 * it looks at. Since time moves only through Step, the expected counts follow from counting frames
 * of an eighth of a second. Most tests set the rate or lifetime, call Play or Emit, run some
 * frames and then count.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/core/Application.h"
#include "engine/render/ParticleSystem.h"

namespace {

using engine::GameObject;
using engine::ParticleSystem;
using engine::Vector3;

// Exact in binary, so emission and lifetimes land on whole frames.
constexpr float kStep = 0.125f;

// Compares component by component, so a failure tells which axis is off.
void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// The members are initialised in the order declared: the application first, then an object in its
// scene, then the system on that object. Reordering them would use the application before it is
// built.
struct ParticleSystemTest : testing::Test {
    // A system that waits to be told, with particles that outlive the tests.
    static ParticleSystem& MakeSystem(GameObject& on) {
        ParticleSystem& made = on.AddComponent<ParticleSystem>();
        made.SetPlayOnAwake(false);
        made.SetStartLifetime(100.0f);
        return made;
    }
    // Turns seconds into whole frames, adding a half before truncating so that a quotient just
    // below an integer still rounds to it. Run(0.5f) is four frames.
    void Run(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kStep + 0.5f); ++i) app.Step(kStep);
    }
    [[nodiscard]] static int Count(const ParticleSystem& system) {
        return static_cast<int>(system.Particles().size());
    }

    engine::Application app;
    GameObject& object = app.GetScene().CreateGameObject("fx");
    ParticleSystem& system = MakeSystem(object);
};

// At 8 per second each frame yields exactly one particle. At 2.5 per second, 12 frames add up to
// 3.75, and the unfinished fraction is not emitted, so 3 are expected.
TEST_F(ParticleSystemTest, RateOverTimeEmitsThatManyPerSecond) {
    struct Case {
        float rate;
        float seconds;
        int expected;
    };
    // Fractions carry over from frame to frame: 3 per second is one every 2.67 frames.
    const Case cases[] = {{8, 1, 8}, {16, 0.5f, 8}, {3, 1, 3},
                          {3, 2, 6}, {0, 3, 0},     {2.5f, 1.5f, 3}};
    for (const Case& c : cases) {
        // The cases share one system, so the particles of the one before must go first; their
        // lifetime is too long for them to die between cases.
        system.Stop(true, ParticleSystem::StopBehavior::StopEmittingAndClear);
        system.SetRateOverTime(c.rate);
        system.Play();
        Run(c.seconds);
        EXPECT_EQ(Count(system), c.expected) << c.rate << " per second for " << c.seconds << " s";
    }
}

// The fixture's system has play-on-awake off and stays idle despite its rate. The second system
// keeps the default and emits 8 in its first 8 frames, so the frame in which it starts counts as
// well.
TEST_F(ParticleSystemTest, NothingIsEmittedUntilPlayedAndPlayOnAwakePlaysAtTheFirstFrame) {
    system.SetRateOverTime(8);
    Run(1);
    EXPECT_FALSE(system.IsPlaying());
    EXPECT_EQ(Count(system), 0);

    GameObject& other = app.GetScene().CreateGameObject("auto");
    ParticleSystem& automatic = other.AddComponent<ParticleSystem>();
    automatic.SetRateOverTime(8);  // set after AddComponent, still before it starts
    Run(1);
    EXPECT_TRUE(automatic.IsPlaying());
    EXPECT_EQ(Count(automatic), 8);

    // Deactivating clears it; activating plays it again.
    other.SetActive(false);
    EXPECT_EQ(Count(automatic), 0);
    EXPECT_FALSE(automatic.IsPlaying());
    other.SetActive(true);
    EXPECT_TRUE(automatic.IsPlaying());
}

// Emit works on a system that is not playing and does not start it. With 4 alive and a maximum of
// 10, asking for 20 more adds just 6.
TEST_F(ParticleSystemTest, EmitAddsParticlesAtOnceUpToTheMaximum) {
    system.SetMaxParticles(10);
    system.Emit(4);
    EXPECT_EQ(Count(system), 4);
    EXPECT_FALSE(system.IsPlaying());
    system.Emit(20);
    EXPECT_EQ(Count(system), 10);

    // The rate respects the maximum too.
    system.Clear();
    // This rate makes 12.5 particles a frame, so the limit is already reached in the first one.
    system.SetRateOverTime(100);
    system.Play();
    Run(1);
    EXPECT_EQ(Count(system), 10);
}

TEST_F(ParticleSystemTest, StopEndsEmissionAndLetsTheLiveParticlesDie) {
    system.SetStartLifetime(1.0f);
    system.SetRateOverTime(8);
    system.Play();
    Run(0.5f);
    ASSERT_EQ(Count(system), 4);

    system.Stop();
    EXPECT_FALSE(system.IsPlaying());
    // Born at the ends of the first four frames; at 1.25 s the first two have lived their second.
    Run(0.75f);
    EXPECT_EQ(Count(system), 2);
    // The other two were born at 0.375 s and 0.5 s, so both have reached their full second by 1.5
    // s.
    Run(0.25f);
    EXPECT_EQ(Count(system), 0);

    // Stopping is not final: the system plays again, and stopping with a clear removes the
    // particles at once instead of letting them age out.
    system.Play();
    Run(0.5f);
    EXPECT_EQ(Count(system), 4);
    system.Stop(true, ParticleSystem::StopBehavior::StopEmittingAndClear);
    EXPECT_EQ(Count(system), 0);
}

// Three frames leave the age at 0.375. The fourth brings it to exactly 0.5, and a particle whose
// age equals its lifetime is already dead.
TEST_F(ParticleSystemTest, ParticlesDieWhenTheirLifetimeIsUp) {
    system.SetStartLifetime(0.5f);
    system.Emit(1);
    Run(0.5f - kStep);
    EXPECT_EQ(Count(system), 1);
    EXPECT_FLOAT_EQ(system.Particles()[0].age, 0.5f - kStep);
    app.Step(kStep);
    EXPECT_EQ(Count(system), 0);
}

// Clear removes the particles but leaves the emission running, so four more frames bring four new
// ones.
TEST_F(ParticleSystemTest, ClearEmptiesButKeepsPlaying) {
    system.SetRateOverTime(8);
    system.Play();
    Run(1);
    system.Clear();
    EXPECT_EQ(Count(system), 0);
    EXPECT_TRUE(system.IsPlaying());
    Run(0.5f);
    EXPECT_EQ(Count(system), 4);
}

// Emission ends with the one-second cycle, yet the system counts as playing until its last
// particle is gone, so IsEmitting and IsPlaying differ in between.
TEST_F(ParticleSystemTest, ACycleThatDoesNotLoopEndsOnItsOwn) {
    system.SetLooping(false);
    system.SetDuration(1.0f);
    system.SetStartLifetime(1.0f);
    system.SetRateOverTime(8);
    system.Play();
    Run(1);
    EXPECT_EQ(Count(system), 8);
    EXPECT_FALSE(system.IsEmitting());
    EXPECT_TRUE(system.IsPlaying());  // its particles still live
    // Seven frames later it is 1.875 s. The particle born at 0.875 s has just died and the one
    // born at 1 s has a frame left.
    Run(1.0f - kStep);
    EXPECT_EQ(Count(system), 1);
    app.Step(kStep);
    EXPECT_EQ(Count(system), 0);
    EXPECT_FALSE(system.IsPlaying());
}

// Two and a half cycles at 8 per second give 20 particles, and the playback time wraps at the
// duration: 2.5 s in, it reads 0.5.
TEST_F(ParticleSystemTest, ALoopingCycleKeepsEmitting) {
    system.SetDuration(1.0f);
    system.SetRateOverTime(8);
    system.Play();
    Run(2.5f);
    EXPECT_EQ(Count(system), 20);
    EXPECT_FLOAT_EQ(system.PlaybackTime(), 0.5f);
}

// Play, Stop and Clear reach down the transform hierarchy, including the grandchild, unless called
// with false.
TEST_F(ParticleSystemTest, ChildSystemsFollowPlayStopAndClear) {
    GameObject& child = app.GetScene().CreateGameObject("child", &object.transform());
    GameObject& grandchild = app.GetScene().CreateGameObject("grandchild", &child.transform());
    ParticleSystem& childSystem = MakeSystem(child);
    ParticleSystem& grandchildSystem = MakeSystem(grandchild);
    for (ParticleSystem* each : {&system, &childSystem, &grandchildSystem}) {
        each->SetRateOverTime(8);
    }

    system.Play(false);
    EXPECT_FALSE(childSystem.IsPlaying());
    // The parent is already playing here, and the call must still pass on to the children.
    system.Play();
    EXPECT_TRUE(childSystem.IsPlaying());
    EXPECT_TRUE(grandchildSystem.IsPlaying());
    Run(1);
    EXPECT_EQ(Count(grandchildSystem), 8);

    system.Clear(false);
    EXPECT_EQ(Count(system), 0);
    EXPECT_EQ(Count(childSystem), 8);
    system.Clear();
    EXPECT_EQ(Count(childSystem), 0);
    EXPECT_EQ(Count(grandchildSystem), 0);

    // Emit is for this system alone.
    system.Emit(3);
    EXPECT_EQ(Count(system), 3);
    EXPECT_EQ(Count(childSystem), 0);

    system.Stop();
    EXPECT_FALSE(grandchildSystem.IsPlaying());
    // The grandchild was cleared above, so a count still at zero after a second shows that its
    // emission did stop.
    Run(1);
    EXPECT_EQ(Count(grandchildSystem), 0);
}

// Each particle keeps the colour, size and lifetime in force when it was emitted; changing the
// system afterwards affects later particles alone. No frame is run, so the ages are still zero.
TEST_F(ParticleSystemTest, StartValuesAreTakenAtEmission) {
    const engine::Color orange{1.0f, 0.5f, 0.0f, 0.8f};
    system.SetStartColor(orange);
    system.SetStartSize(0.3f);
    system.SetStartLifetime(2.0f);
    system.Emit(1);
    system.SetStartColor({0, 0, 1, 1});
    system.Emit(1);

    const auto& particles = system.Particles();
    EXPECT_EQ(particles[0].color, orange);
    EXPECT_EQ(particles[1].color, (engine::Color{0, 0, 1, 1}));
    EXPECT_FLOAT_EQ(particles[0].size, 0.3f);
    EXPECT_FLOAT_EQ(particles[0].lifetime, 2.0f);
    EXPECT_FLOAT_EQ(particles[0].age, 0.0f);
}

// A cone of zero angle removes the randomness, so the start velocity is exactly the speed along
// the object's forward axis.
TEST_F(ParticleSystemTest, ParticlesMoveInWorldSpaceUnderGravity) {
    object.transform().SetPosition({1, 2, 3});
    system.SetShape(ParticleSystem::Shape::Cone);
    system.SetShapeAngle(0.0f);                     // straight along the object's forward
    object.transform().SetEulerAngles({0, 90, 0});  // forward is +x
    system.SetStartSpeed(4.0f);
    system.SetGravity({0, -8, 0});
    system.Emit(1);
    ExpectNear(system.Particles()[0].position, {1, 2, 3});
    ExpectNear(system.Particles()[0].velocity, {4, 0, 0});

    // Moving the emitter leaves the emitted particle where it was.
    object.transform().SetPosition({50, 50, 50});
    Run(0.5f);
    // Four frames, each adding gravity to the velocity and then moving.
    const float fall = 8.0f * kStep * kStep * (1 + 2 + 3 + 4);
    ExpectNear(system.Particles()[0].position, {3, 2 - fall, 3});
    ExpectNear(system.Particles()[0].velocity, {4, -4, 0});
}

// Directions are random, so this checks bounds over 200 particles instead of exact values. The
// maximum is raised well above that so it cannot cut the sample short.
TEST_F(ParticleSystemTest, ShapesBoundWhereParticlesStartAndHeadFor) {
    object.transform().SetPosition({0, 10, 0});
    object.transform().SetEulerAngles({-90, 0, 0});  // forward is up
    system.SetStartSpeed(1.0f);
    system.SetMaxParticles(10000);

    system.SetShape(ParticleSystem::Shape::Cone);
    system.SetShapeAngle(30.0f);
    system.Emit(200);
    float widest = 0.0f;
    for (const auto& particle : system.Particles()) {
        ExpectNear(particle.position, {0, 10, 0});
        // The speed is 1 and the axis points up, so the y component of the velocity is the cosine
        // of the angle from the axis.
        widest = std::max(widest, glm::degrees(std::acos(particle.velocity.y)));
    }
    EXPECT_LE(widest, 30.01f);
    EXPECT_GT(widest, 20.0f);  // they spread, not all along the axis

    system.Clear();
    system.SetShape(ParticleSystem::Shape::Sphere);
    system.SetShapeRadius(2.0f);
    system.Emit(200);
    int pointingOutwards = 0;
    for (const auto& particle : system.Particles()) {
        const Vector3 offset = particle.position - Vector3{0, 10, 0};
        EXPECT_LE(glm::length(offset), 2.0001f);
        // A positive dot product with the offset from the centre means that the particle moves
        // away from it.
        if (glm::dot(offset, particle.velocity) > 0.0f) ++pointingOutwards;
        EXPECT_NEAR(glm::length(particle.velocity), 1.0f, 1e-4f);
    }
    EXPECT_EQ(pointingOutwards, 200);
}

// Each call builds its own application from the seed, so the runs share no random state. The
// velocities are copied out because the application and its particles end with the call.
TEST_F(ParticleSystemTest, TheSameSeedGivesTheSameParticles) {
    auto firstVelocities = [](std::uint32_t seed) {
        engine::Application::Options options;
        options.randomSeed = seed;
        engine::Application run(std::move(options));
        ParticleSystem& fx = run.GetScene().CreateGameObject("fx").AddComponent<ParticleSystem>();
        fx.SetShape(ParticleSystem::Shape::Point);
        fx.Emit(5);
        std::vector<float> values;
        for (const auto& particle : fx.Particles()) values.push_back(particle.velocity.x);
        return values;
    };
    EXPECT_EQ(firstVelocities(7), firstVelocities(7));
    EXPECT_NE(firstVelocities(7), firstVelocities(8));
}

}  // namespace
