/*
 * Checks how an event bus stores handlers and calls them, including registration by name or
 * declared event, call order, argument matching and changes made during a dispatch. Listener
 * methods append to one shared journal, so comparing that vector shows which handlers ran, in what
 * order and with which arguments. Each TEST_F gets a fresh fixture, so no registrations or journal
 * entries carry over between tests. The free-function counter is the one piece of state outside
 * the fixture, and its test resets it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/events/Event.h"
#include "engine/events/EventBus.h"
#include "engine/events/Subscriptions.h"

namespace {

using engine::EventBus;

// The journal is borrowed, not owned, so it must outlive the listener. The handlers differ in
// their parameters so that tests can raise events that fit one of them and not another.
struct Listener {
    std::string name;
    std::vector<std::string>* journal;
    void OnPlain() { journal->push_back(name); }
    void OnIndex(int index) { journal->push_back(name + ":" + std::to_string(index)); }
    void OnText(const std::string& text) { journal->push_back(name + ":" + text); }
    void OnThree(int a, float b, std::string c) {
        journal->push_back(name + ":" + std::to_string(a) + "," + std::to_string(b) + "," + c);
    }
    // Takes no arguments, like OnPlain, so the two can only be told apart by which method was
    // registered.
    void Other() { journal->push_back(name + " other"); }
};

struct EventBusTest : ::testing::Test {
    EventBus bus;
    std::vector<std::string> journal;
    Listener a{"a", &journal};
    Listener b{"b", &journal};
    Listener c{"c", &journal};
};

// The name matches the "E" literal used below; the first test depends on that to mix typed and
// untyped calls.
constexpr engine::Event<int> kIndexed{"E"};
constexpr engine::Event<> kPlain{"P"};

// A declared event is the same bus entry as its name: typed and untyped callers meet.
TEST_F(EventBusTest, DeclaredEventAndItsNameReachTheSameHandlers) {
    bus.Register(kIndexed, &a, &Listener::OnIndex);
    bus.Register("E", &b, &Listener::OnIndex);
    bus.Execute(kIndexed, 1);
    bus.Execute("E", 2);
    // Both handlers run for each raise, and b comes first because it was registered later.
    EXPECT_EQ(journal, (std::vector<std::string>{"b:1", "a:1", "b:2", "a:2"}));
    EXPECT_EQ(bus.HandlerCount(kIndexed), 2);
}

TEST_F(EventBusTest, SubscriptionsUndoWhatTheyAddedOnClearAndOnDestruction) {
    {
        engine::Subscriptions subscriptions;
        subscriptions.Add(bus, kIndexed, &a, &Listener::OnIndex);
        subscriptions.Add(bus, kPlain, &a, &Listener::OnPlain);
        // Registered directly on the bus, so the subscriptions object does not track it and Clear
        // must leave it: the count for "P" goes from 2 to 1.
        bus.Register(kPlain, &b, &Listener::OnPlain);
        EXPECT_EQ(bus.HandlerCount(kIndexed), 1);
        subscriptions.Clear();
        EXPECT_EQ(bus.HandlerCount(kIndexed), 0);
        EXPECT_EQ(bus.HandlerCount(kPlain), 1) << "only its own registrations";
        // Shows that the object can be used again after Clear. This registration is left for the
        // destructor at the closing brace to remove.
        subscriptions.Add(bus, kIndexed, &c, &Listener::OnIndex);
    }
    EXPECT_EQ(bus.HandlerCount(kIndexed), 0);
    bus.Execute(kPlain);
    EXPECT_EQ(journal, std::vector<std::string>{"b"});
}

TEST_F(EventBusTest, NewestHandlerRunsFirst) {
    bus.Register("E", &a, &Listener::OnIndex);
    bus.Register("E", &b, &Listener::OnIndex);
    bus.Register("E", &c, &Listener::OnIndex);
    bus.Execute("E", 7);
    EXPECT_EQ(journal, (std::vector<std::string>{"c:7", "b:7", "a:7"}));
}

TEST_F(EventBusTest, DuplicatesRunTwiceUntilUnregisteredTwice) {
    bus.Register("E", &a, &Listener::OnPlain);
    bus.Register("E", &a, &Listener::OnPlain);
    bus.Execute("E");
    EXPECT_EQ(journal.size(), 2u);
    // Removes one of the two identical entries, so the next raise adds a single call: 2 + 1 = 3.
    // After the second Unregister the total stays at 3.
    bus.Unregister("E", &a, &Listener::OnPlain);
    bus.Execute("E");
    EXPECT_EQ(journal.size(), 3u);
    bus.Unregister("E", &a, &Listener::OnPlain);
    bus.Execute("E");
    EXPECT_EQ(journal.size(), 3u);
    EXPECT_EQ(bus.HandlerCount("E"), 0);
}

TEST_F(EventBusTest, IdentityIsTheSameOperationOfTheSameObject) {
    bus.Register("E", &a, &Listener::OnPlain);
    bus.Register("E", &a, &Listener::Other);
    bus.Register("E", &b, &Listener::OnPlain);
    bus.Unregister("E", &a, &Listener::OnPlain);  // neither a.Other nor b.OnPlain
    bus.Unregister("E", &c, &Listener::OnPlain);  // never registered: nothing happens
    bus.Execute("E");
    // The two survivors run newest first: b.OnPlain was added after a.Other.
    EXPECT_EQ(journal, (std::vector<std::string>{"b", "a other"}));
}

TEST_F(EventBusTest, ArgumentsArriveInOrder) {
    bus.Register("E", &a, &Listener::OnThree);
    // The string is built explicitly because a literal would not match a std::string parameter.
    // std::to_string prints a float with six decimals, hence 0.500000 in the journal.
    bus.Execute("E", 3, 0.5f, std::string("x"));
    EXPECT_EQ(journal, (std::vector<std::string>{"a:3,0.500000,x"}));
}

// Every handler whose parameters differ from the raised arguments logs its own error. With two
// handlers, a raise that fits one gives one call and one error, and a raise that fits neither
// gives two errors.
TEST_F(EventBusTest, SignatureMismatchIsLoggedAndNotDispatched) {
    engine::LogCapture log;
    bus.Register("E", &a, &Listener::OnIndex);
    bus.Register("E", &b, &Listener::OnText);
    struct Case {
        const char* what;
        std::function<void()> raise;
        std::vector<std::string> called;
        int errors;
    };
    const Case cases[] = {
        {"int reaches only the int handler", [&] { bus.Execute("E", 1); }, {"a:1"}, 1},
        {"string reaches only the string handler",
         [&] { bus.Execute("E", std::string("s")); },
         {"b:s"},
         1},
        {"a literal is not a std::string", [&] { bus.Execute("E", "s"); }, {}, 2},
        {"float is not int", [&] { bus.Execute("E", 1.0f); }, {}, 2},
        {"no arguments", [&] { bus.Execute("E"); }, {}, 2},
    };
    for (const Case& each : cases) {
        // Both records accumulate, so without these resets a case would also count the calls and
        // errors of the cases before it.
        journal.clear();
        log.Clear();
        each.raise();
        EXPECT_EQ(journal, each.called) << each.what;
        EXPECT_EQ(log.Count(engine::LogLevel::Error, "'E' raised with"), each.errors) << each.what;
    }
}

TEST_F(EventBusTest, RaisingWithoutHandlersDoesNothing) {
    engine::LogCapture log;
    bus.Execute("Nobody", 1, 2, 3);
    // An event without handlers is not a mismatch, so nothing is logged whatever the arguments.
    EXPECT_TRUE(log.Lines().empty());
}

// A handler that changes registrations while the event is being dispatched.
struct Mutator {
    EventBus* bus;
    Listener* victim;
    Listener* latecomer;
    void OnEvent() {
        // The victim is still waiting for its turn in the running dispatch when it is removed
        // here.
        bus->Unregister("E", victim, &Listener::OnPlain);
        bus->Register("E", latecomer, &Listener::OnPlain);
    }
};

TEST_F(EventBusTest, ChangesDuringDispatchApplyToLaterRaises) {
    Mutator mutator{&bus, &a, &c};
    bus.Register("E", &a, &Listener::OnPlain);
    bus.Register("E", &b, &Listener::OnPlain);
    bus.Register("E", &mutator, &Mutator::OnEvent);  // newest: runs first
    // The order would be mutator, b, a. The mutator runs first, removes a before its turn and adds
    // c, which leaves b as the only journal entry.
    bus.Execute("E");
    EXPECT_EQ(journal, (std::vector<std::string>{"b"}))
        << "the removed handler is skipped and the new one waits for the next raise";
    journal.clear();
    // Without this the mutator would run again in the next raise and register c a second time.
    bus.Unregister("E", &mutator, &Mutator::OnEvent);
    bus.Execute("E");
    EXPECT_EQ(journal, (std::vector<std::string>{"c", "b"}));
}

int g_freeCalls = 0;
void FreeHandler(int) {
    ++g_freeCalls;
}

TEST_F(EventBusTest, FreeFunctionsRegisterAndUnregister) {
    // The counter outlives the fixture, so a repeated run in the same process would otherwise
    // start from the old value.
    g_freeCalls = 0;
    bus.Register("E", &FreeHandler);
    bus.Execute("E", 1);
    bus.Unregister("E", &FreeHandler);
    bus.Execute("E", 1);
    EXPECT_EQ(g_freeCalls, 1);
}

TEST_F(EventBusTest, ManyRegisterUnregisterCyclesLeaveOneCallEach) {
    // A listener that registers on enable and unregisters on disable, level after level.
    for (int level = 0; level < 50; ++level) {
        bus.Register("ItemReturnedToStorage", &a, &Listener::OnIndex);
        bus.Register("ItemReturnedToStorage", &b, &Listener::OnIndex);
        // The last level skips the cleanup. The 49 earlier pairs cancel out and one registration
        // per listener remains, so a single raise gives two entries.
        if (level < 49) {
            bus.Unregister("ItemReturnedToStorage", &b, &Listener::OnIndex);
            bus.Unregister("ItemReturnedToStorage", &a, &Listener::OnIndex);
        }
    }
    bus.Execute("ItemReturnedToStorage", 4);
    EXPECT_EQ(journal, (std::vector<std::string>{"b:4", "a:4"}));
}

}  // namespace
