/*
 * Checks when a scene calls its components and how creating, activating, looking up and destroying
 * objects affects that. Probes append strings such as "child.OnEnable" to a journal, which a test
 * usually clears before the action of interest and then compares with an expected list. Frames run
 * only through app.Step: newly live components are started, fixed updates run before updates, and
 * destroyed objects are freed at the end. Step(0.0f) therefore collects destroyed objects without
 * advancing time.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Ref.h"

namespace {

using engine::Application;
using engine::GameObject;

// Records which callbacks fired, in order, into a shared journal.
struct Probe : engine::Component {
    // Keeps only the journal's address, so the vector must outlive the probe, including the
    // callbacks made at shutdown.
    explicit Probe(std::vector<std::string>& into, std::string name = "probe")
        : journal(&into), label(std::move(name)) {}
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnApplicationFocus(bool focus) override { Note(focus ? "Focus" : "Blur"); }
    void Note(const std::string& what) { journal->push_back(label + "." + what); }
    std::vector<std::string>* journal;
    std::string label;
};

struct SceneTest : ::testing::Test {
    std::vector<std::string> journal;  // outlives the application: shutdown still writes to it
    Application app;
    // Initialised from app, so it must stay declared below it.
    engine::Scene& scene = app.GetScene();
};

TEST_F(SceneTest, CallbacksRunInLifecycleOrder) {
    GameObject& object = scene.CreateGameObject("a");
    object.AddComponent<Probe>(journal);
    // Both callbacks fire inside AddComponent, before any step is taken.
    EXPECT_EQ(journal, (std::vector<std::string>{"probe.Awake", "probe.OnEnable"}));

    journal.clear();
    // 0.02 seconds is exactly one fixed step, so each callback appears once. Start comes ahead of
    // both updates.
    app.Step(0.02f);
    EXPECT_EQ(journal,
              (std::vector<std::string>{"probe.Start", "probe.FixedUpdate", "probe.Update"}));

    journal.clear();
    scene.Destroy(object);
    // OnDisable fires inside Destroy itself, while OnDestroy waits for the end of the next step.
    // No Update comes in between, even though a frame runs.
    EXPECT_EQ(journal, (std::vector<std::string>{"probe.OnDisable"}));
    app.Step(0.0f);
    EXPECT_EQ(journal, (std::vector<std::string>{"probe.OnDisable", "probe.OnDestroy"}));
}

TEST_F(SceneTest, FixedUpdateRunsOncePerFixedStepOfScaledTime) {
    scene.CreateGameObject("a").AddComponent<Probe>(journal);
    struct Case {
        float timeScale;
        float delta;
        int fixedSteps;
    };
    // The fixed step is 0.02 seconds of scaled time. A delta of 0.1 holds five of them, and 0.08
    // at half speed is 0.04, so two. A scale of 0 gives none however long the frame, and 0.01 is
    // too short for one.
    const Case cases[] = {
        {1.0f, 0.02f, 1}, {1.0f, 0.1f, 5}, {0.5f, 0.08f, 2}, {0.0f, 1.0f, 0}, {1.0f, 0.01f, 0}};
    for (const Case& c : cases) {
        app.Step(1.0f);  // flush any remainder left by the previous case
        app.GetTime().SetTimeScale(c.timeScale);
        journal.clear();
        app.Step(c.delta);
        EXPECT_EQ(std::count(journal.begin(), journal.end(), "probe.FixedUpdate"), c.fixedSteps)
            << "scale " << c.timeScale << " delta " << c.delta;
        // Without this, the flush that follows the zero-scale case would itself run at scale 0 and
        // add no fixed time.
        app.GetTime().SetTimeScale(1.0f);
    }
}

TEST_F(SceneTest, DeactivatingParentDisablesChildrenAndReactivatingEnablesThem) {
    GameObject& parent = scene.CreateGameObject("parent");
    GameObject& child = scene.CreateGameObject("child", &parent.transform());
    child.AddComponent<Probe>(journal, "child");
    // Drops the Awake and OnEnable of the setup, leaving only what the two SetActive calls cause.
    journal.clear();

    parent.SetActive(false);
    // The parent's state reaches the child through the hierarchy only. The child's own flag stays
    // true, which is why reactivating the parent is enough to bring it back.
    EXPECT_FALSE(child.ActiveInHierarchy());
    EXPECT_TRUE(child.ActiveSelf());
    parent.SetActive(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"child.OnDisable", "child.OnEnable"}));
}

TEST_F(SceneTest, ComponentOnInactiveObjectAwakesOnlyWhenActivated) {
    GameObject& object = scene.CreateGameObject("a");
    // Must come before AddComponent: on an active object the probe would awake at once.
    object.SetActive(false);
    object.AddComponent<Probe>(journal);
    EXPECT_TRUE(journal.empty());
    object.SetActive(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"probe.Awake", "probe.OnEnable"}));
}

TEST_F(SceneTest, InstantiateAwakesAfterTheWholeHierarchyIsBuilt) {
    // A component that looks for its sibling in Awake must find it, even though
    // the sibling is added after it.
    struct Seeker : engine::Component {
        bool foundSibling{false};
        // If Awake ran inside AddComponent, as it does outside a template, the Probe would not
        // exist yet and this would stay false.
        void Awake() override { foundSibling = gameObject().GetComponent<Probe>() != nullptr; }
    };
    // The template builds its objects in the scene it is handed and returns their root. It
    // captures the test's locals by reference, so it must not be used after the test ends.
    engine::Template prototype = [&](engine::Scene& s) -> GameObject& {
        GameObject& root = s.CreateGameObject("root");
        root.AddComponent<Seeker>();
        root.AddComponent<Probe>(journal, "root");
        s.CreateGameObject("child", &root.transform()).AddComponent<Probe>(journal, "child");
        // Checked from inside the template, because by the time Instantiate returns the callbacks
        // have already run.
        EXPECT_TRUE(journal.empty()) << "nothing may awake while the template builds";
        return root;
    };
    GameObject& parent = scene.CreateGameObject("holder");
    parent.transform().SetPosition({5, 0, 0});
    GameObject& root = scene.Instantiate(prototype, &parent.transform());

    EXPECT_TRUE(root.GetComponent<Seeker>()->foundSibling);
    // Callbacks go object by object, parent first, and each component is enabled right after it
    // awakes. The Seeker leaves no entries.
    EXPECT_EQ(journal, (std::vector<std::string>{"root.Awake", "root.OnEnable", "child.Awake",
                                                 "child.OnEnable"}));
    // The root is built without a position of its own, so under the holder it ends up at the
    // holder's (5, 0, 0).
    EXPECT_EQ(root.transform().Position(), engine::Vector3(5, 0, 0));
}

TEST_F(SceneTest, RefReadsEmptyOnceTheDestroyedObjectIsFreed) {
    GameObject& object = scene.CreateGameObject("a");
    Probe& probe = object.AddComponent<Probe>(journal);
    engine::Ref<GameObject> objectRef(&object);
    engine::Ref<Probe> probeRef(&probe);

    // Destroy only marks the object and hides it from lookups. Reading it through the plain
    // reference is still valid until the next step ends.
    scene.Destroy(object);
    EXPECT_TRUE(object.IsDestroyed());
    EXPECT_EQ(scene.Find("a"), nullptr) << "destroyed objects leave lookups at once";
    EXPECT_TRUE(objectRef) << "memory stays valid until the end of the frame";
    app.Step(0.0f);
    // From here on the plain references dangle, so only the Refs may be read.
    EXPECT_FALSE(objectRef);
    EXPECT_FALSE(probeRef);
}

TEST_F(SceneTest, DestroyingOthersDuringUpdateIsSafe) {
    // Each updater destroys the next object; the victim must not update after it
    // is destroyed and nothing may crash.
    struct Destroyer : engine::Component {
        GameObject* victim{nullptr};
        int updates{0};
        void Update() override {
            ++updates;
            // The victim may be this very object. Its memory lasts until the end of the frame, so
            // returning from Update afterwards is fine.
            if (victim) gameObject().GetScene().Destroy(*victim);
        }
    };
    std::vector<Destroyer*> destroyers;
    for (int i = 0; i < 4; ++i) {
        destroyers.push_back(
            &scene.CreateGameObject("d" + std::to_string(i)).AddComponent<Destroyer>());
    }
    // The first updater removes one that is still ahead in the walk, and the third removes itself
    // while it runs. The fourth has no victim and shows that the walk carries on past both.
    destroyers[0]->victim = &destroyers[1]->gameObject();
    destroyers[2]->victim = &destroyers[2]->gameObject();  // itself
    engine::Ref<Destroyer> survivor(destroyers[3]);
    app.Step(0.02f);
    // Only these two may be read through the raw pointers, as the other two were freed when the
    // step ended.
    EXPECT_EQ(destroyers[0]->updates, 1);
    EXPECT_EQ(destroyers[3]->updates, 1);
    EXPECT_EQ(scene.ObjectCount(), 2u);
    EXPECT_TRUE(survivor);
}

TEST_F(SceneTest, DestroyInOnDestroyIsCollectedInTheSameFrame) {
    struct Chain : engine::Component {
        GameObject* next{nullptr};
        // Runs while the scene is already freeing objects, so the next object is destroyed in the
        // middle of that work.
        void OnDestroy() override {
            if (next) gameObject().GetScene().Destroy(*next);
        }
    };
    GameObject& first = scene.CreateGameObject("first");
    GameObject& second = scene.CreateGameObject("second");
    second.AddComponent<Probe>(journal, "second");
    first.AddComponent<Chain>().next = &second;
    scene.Destroy(first);
    // One step must free both: the first object's OnDestroy destroys the second, which is
    // collected before the step returns.
    app.Step(0.0f);
    EXPECT_EQ(scene.ObjectCount(), 0u);
    EXPECT_EQ(journal.back(), "second.OnDestroy");
}

// The child is destroyed twice over, once by itself and once as part of its parent's hierarchy,
// yet must be told and freed only once.
TEST_F(SceneTest, DestroyingChildThenParentRunsOnDestroyOnce) {
    GameObject& parent = scene.CreateGameObject("parent");
    GameObject& child = scene.CreateGameObject("child", &parent.transform());
    child.AddComponent<Probe>(journal, "child");
    scene.Destroy(child);
    scene.Destroy(parent);
    app.Step(0.0f);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "child.OnDestroy"), 1);
    EXPECT_EQ(scene.ObjectCount(), 0u);
}

TEST_F(SceneTest, LookupsSkipInactiveUnlessAsked) {
    GameObject& active = scene.CreateGameObject("active");
    active.SetTag("Room");
    GameObject& hidden = scene.CreateGameObject("hidden");
    hidden.SetTag("Room");
    hidden.AddComponent<Probe>(journal);
    // Deactivated last, so the probe has already awoken. The lookups go by the current state, not
    // by whether a component was ever live.
    hidden.SetActive(false);

    EXPECT_EQ(scene.FindWithTag("Room"), &active);
    EXPECT_EQ(scene.FindGameObjectsWithTag("Room").size(), 1u);
    EXPECT_EQ(scene.Find("hidden"), nullptr);
    EXPECT_EQ(scene.FindObjectOfType<Probe>(), nullptr);
    // Passing true includes inactive objects, which shows that the probe is still there and merely
    // skipped above.
    EXPECT_NE(scene.FindObjectOfType<Probe>(true), nullptr);
}

// Type lookups remember what they found; adds, destroys and frees between them must show.
TEST_F(SceneTest, TypeLookupsFollowComponentsAddedAndDestroyed) {
    // Derives from Probe, so lookups for Probe must return it too, while lookups for Special must
    // not return plain probes. The inherited constructors take the same journal and label.
    struct Special final : Probe {
        using Probe::Probe;
    };
    // Searches anew on each call, so the same closure can be compared before and after every
    // change. The expected lists are in creation order.
    const auto labels = [&] {
        std::vector<std::string> found;
        for (const Probe* probe : scene.FindObjectsOfType<Probe>()) found.push_back(probe->label);
        return found;
    };
    GameObject& first = scene.CreateGameObject("first");
    first.AddComponent<Probe>(journal, "a");
    scene.CreateGameObject("second").AddComponent<Probe>(journal, "b");
    EXPECT_EQ(labels(), (std::vector<std::string>{"a", "b"}));

    GameObject& third = scene.CreateGameObject("third");
    Probe& plain = third.AddComponent<Probe>(journal, "c");
    Special& special = third.AddComponent<Special>(journal, "s");
    scene.Destroy(first);
    EXPECT_EQ(labels(), (std::vector<std::string>{"b", "c", "s"})) << "destroyed, not yet freed";
    EXPECT_EQ(third.GetComponent<Special>(), &special);
    // Both components fit the type Probe, and the one added first is returned.
    EXPECT_EQ(third.GetComponent<Probe>(), &plain);
    EXPECT_EQ(scene.FindObjectOfType<Special>(), &special);

    app.Step(0.0f);
    // Destroys a single component this time. Its object and the Special beside it stay.
    scene.Destroy(plain);
    scene.CreateGameObject("fourth").AddComponent<Probe>(journal, "d");
    app.Step(0.0f);
    // "c" is gone and "s" keeps its place ahead of the newcomer, so a removal does not disturb the
    // order of the rest.
    EXPECT_EQ(labels(), (std::vector<std::string>{"b", "s", "d"}));
    EXPECT_EQ(third.GetComponents<Probe>(), (std::vector<Probe*>{&special}));
    third.SetActive(false);
    // The object is only inactive, so "s" leaves the default lookups and is found again below when
    // inactive ones are asked for.
    EXPECT_EQ(labels(), (std::vector<std::string>{"b", "d"}));
    EXPECT_EQ(scene.FindObjectOfType<Special>(), nullptr);
    EXPECT_EQ(scene.FindObjectOfType<Special>(true), &special);
}

TEST_F(SceneTest, ComponentLookupsInChildrenAndParents) {
    GameObject& root = scene.CreateGameObject("root");
    GameObject& middle = scene.CreateGameObject("middle", &root.transform());
    GameObject& leaf = scene.CreateGameObject("leaf", &middle.transform());
    Probe& rootProbe = root.AddComponent<Probe>(journal, "root");
    Probe& leafProbe = leaf.AddComponent<Probe>(journal, "leaf");

    // The search starts at the object itself, so the root's own probe comes before the leaf's.
    EXPECT_EQ(root.GetComponentInChildren<Probe>(), &rootProbe);
    // The middle object has no probe of its own, so the search goes down to the leaf here and up
    // to the root two lines below.
    EXPECT_EQ(middle.GetComponentInChildren<Probe>(), &leafProbe);
    EXPECT_EQ(leaf.GetComponentInParent<Probe>(), &leafProbe);
    EXPECT_EQ(middle.GetComponentInParent<Probe>(), &rootProbe);
    EXPECT_EQ(root.GetComponentsInChildren<Probe>().size(), 2u);

    // The leaf turns inactive along with its parent. Its own probe is then passed over and the
    // search upwards ends at the root.
    middle.SetActive(false);
    EXPECT_EQ(root.GetComponentsInChildren<Probe>().size(), 1u);
    EXPECT_EQ(root.GetComponentsInChildren<Probe>(true).size(), 2u);
    EXPECT_EQ(leaf.GetComponentInParent<Probe>(), &rootProbe)
        << "inactive objects on the way are skipped";
    EXPECT_EQ(leaf.GetComponentInParent<Probe>(true), &leafProbe);
}

// Frames that start nothing skip the search for components to start; these are the ways a
// component first goes live, each of which must still bring its Start.
TEST_F(SceneTest, StartRunsOnceInTheFirstStepAfterAComponentFirstGoesLiveHoweverLate) {
    // Its Start dereferences the journal, so the pointer must be set before the first step after
    // it is added.
    struct Spawner : engine::Component {
        std::vector<std::string>* journal{nullptr};
        void Start() override {
            gameObject().GetScene().CreateGameObject("spawned").AddComponent<Probe>(*journal,
                                                                                    "spawned");
        }
    };
    GameObject& late = scene.CreateGameObject("late");
    // Two ways of not being live yet: this object is inactive before its component is added,
    // whereas the other component awakes first and is then switched off itself.
    late.SetActive(false);
    late.AddComponent<Probe>(journal, "late");
    Probe& disabled = scene.CreateGameObject("disabled").AddComponent<Probe>(journal, "disabled");
    disabled.SetEnabled(false);
    app.Step(0.02f);
    app.Step(0.02f);
    // Empties the journal as it reads, so each call reports only the starts since the one before.
    const auto starts = [&] {
        std::vector<std::string> started;
        for (const std::string& entry : journal)
            if (entry.ends_with(".Start")) started.push_back(entry);
        journal.clear();
        return started;
    };
    EXPECT_TRUE(starts().empty());

    late.SetActive(true);
    app.Step(0.0f);  // no fixed step: the start comes from Update's pass
    EXPECT_EQ(starts(), (std::vector<std::string>{"late.Start"}));
    disabled.SetEnabled(true);
    app.Step(0.02f);
    EXPECT_EQ(starts(), (std::vector<std::string>{"disabled.Start"}));
    // Switched off and on between two steps, the component is enabled again but is not started
    // again.
    late.SetActive(false);
    late.SetActive(true);
    app.Step(0.02f);
    EXPECT_TRUE(starts().empty()) << "a component starts once";

    // Added by another's Start, during the fixed steps' pass: started in the same frame.
    scene.CreateGameObject("spawner").AddComponent<Spawner>().journal = &journal;
    app.Step(0.02f);
    // The spawner keeps no record of its own Start, so the probe it added accounts for the only
    // entry.
    EXPECT_EQ(starts(), (std::vector<std::string>{"spawned.Start"}));
}

// The walks skip components whose class has no Update or FixedUpdate; the rest keep creation
// order however those leave, and components added during Update wait for the next frame.
TEST_F(SceneTest, UpdatesKeepCreationOrderAmongComponentsWithoutUpdates) {
    struct Quiet : engine::Component {};
    struct UpdateOnly : engine::Component {
        std::vector<std::string>* journal{nullptr};
        bool spawn{false};
        void Update() override {
            journal->push_back("updater.Update");
            if (!spawn) return;
            // Cleared first, so each request adds exactly one object and later frames add none.
            spawn = false;
            gameObject().GetScene().CreateGameObject("late").AddComponent<Probe>(*journal, "late");
        }
    };
    scene.CreateGameObject("quiet0").AddComponent<Quiet>();
    scene.CreateGameObject("a").AddComponent<Probe>(journal, "a");
    scene.CreateGameObject("quiet1").AddComponent<Quiet>();
    UpdateOnly& updater = scene.CreateGameObject("updater").AddComponent<UpdateOnly>();
    updater.journal = &journal;
    GameObject& b = scene.CreateGameObject("b");
    b.AddComponent<Quiet>();
    b.AddComponent<Probe>(journal, "b");
    // Runs one frame and returns what it logged. The filter keeps entries ending in "Update",
    // which covers FixedUpdate as well and drops Awake, OnEnable and Start.
    const auto frame = [&] {
        journal.clear();
        app.Step(0.02f);
        std::erase_if(journal, [](const std::string& entry) { return !entry.ends_with("Update"); });
        return journal;
    };
    // All fixed updates come before the first Update. The updater is missing from the fixed part
    // because it has no FixedUpdate.
    const std::vector<std::string> steady{"a.FixedUpdate", "b.FixedUpdate", "a.Update",
                                          "updater.Update", "b.Update"};
    EXPECT_EQ(frame(), steady);
    EXPECT_EQ(frame(), steady) << "the same once the quiet ones have left the walks";

    updater.spawn = true;
    EXPECT_EQ(frame(), steady) << "the added component waits for the next frame";
    // The new probe joins at the end of both walks, since it was created last.
    EXPECT_EQ(frame(),
              (std::vector<std::string>{"a.FixedUpdate", "b.FixedUpdate", "late.FixedUpdate",
                                        "a.Update", "updater.Update", "b.Update", "late.Update"}));

    // Takes both of the object's components out of the walks at once, though they are not freed
    // until the frame ends. "late" keeps its place after the updater.
    scene.Destroy(b);
    scene.CreateGameObject("quiet2").AddComponent<Quiet>();
    EXPECT_EQ(frame(), (std::vector<std::string>{"a.FixedUpdate", "late.FixedUpdate", "a.Update",
                                                 "updater.Update", "late.Update"}));
}

TEST_F(SceneTest, FocusAndPauseReachActiveComponents) {
    scene.CreateGameObject("a").AddComponent<Probe>(journal, "a");
    GameObject& b = scene.CreateGameObject("b");
    b.AddComponent<Probe>(journal, "b");
    b.SetActive(false);
    journal.clear();
    // The inactive object gets neither call, so only "a" appears. Both calls reach it straight
    // away, without a step.
    app.NotifyFocus(false);
    app.NotifyFocus(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"a.Blur", "a.Focus"}));
}

TEST_F(SceneTest, ShutdownDisablesAndDestroysEverything) {
    // Created while the fixture's application is alive and destroyed before it, so the current
    // application changes twice during this test.
    auto local = std::make_unique<Application>();
    local->GetScene().CreateGameObject("a").AddComponent<Probe>(journal);
    journal.clear();
    local.reset();
    EXPECT_EQ(journal, (std::vector<std::string>{"probe.OnDisable", "probe.OnDestroy"}));
    EXPECT_EQ(Application::TryCurrent(), &app) << "the outer application is current again";
}

}  // namespace
