// Multicast callbacks: identity, removal of the most recent occurrence, raise-time snapshots.
#include "engine/core/Event.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

using engine::Action;
using engine::Event;

namespace {

struct Listener {
    std::vector<int>* log;
    int id;
    void OnValue(int v) { log->push_back(id * 100 + v); }
};

std::vector<int> g_free;
void FreeHandler(int v) {
    g_free.push_back(v);
}

TEST(EventTest, MemberRegisteredTwiceIsCalledTwiceAndRemovedOneAtATime) {
    std::vector<int> log;
    Listener a{&log, 1};
    Event<int> e;
    e.Add(&a, &Listener::OnValue);
    e.Add(&a, &Listener::OnValue);
    e.Invoke(5);
    EXPECT_EQ(log, (std::vector<int>{105, 105}));
    e.Remove(&a, &Listener::OnValue);
    log.clear();
    e.Invoke(6);
    EXPECT_EQ(log, (std::vector<int>{106}));
}

TEST(EventTest, RemoveTakesTheMostRecentOccurrence) {
    std::vector<int> log;
    Listener a{&log, 1}, b{&log, 2};
    Event<int> e;
    e.Add(&a, &Listener::OnValue);
    e.Add(&b, &Listener::OnValue);
    e.Add(&a, &Listener::OnValue);
    e.Remove(&a, &Listener::OnValue);
    e.Invoke(0);
    EXPECT_EQ(log, (std::vector<int>{100, 200})) << "the first registration of a stays in front of b";
}

TEST(EventTest, RemovingAbsentHandlerChangesNothing) {
    std::vector<int> log;
    Listener a{&log, 1}, b{&log, 2};
    Event<int> e;
    e.Add(&a, &Listener::OnValue);
    e.Remove(&b, &Listener::OnValue);
    e.Remove(Action<int>([](int) {}));
    EXPECT_EQ(e.Count(), 1u);
}

TEST(EventTest, FreeFunctionsAndLambdasHaveIdentity) {
    g_free.clear();
    Event<int> e;
    e.Add(&FreeHandler);
    e.Add(&FreeHandler);
    Action<int> lambda([](int v) { g_free.push_back(-v); });
    e.Add(lambda);
    e.Add(Action<int>([](int v) { g_free.push_back(v * 10); }));
    e.Remove(&FreeHandler);
    e.Remove(lambda);
    e.Invoke(1);
    EXPECT_EQ(g_free, (std::vector<int>{1, 10}));
}

TEST(EventTest, LambdasKeepTheirIdentityWhateverTheirCaptures) {
    // Small captures are kept inside the Action, large ones beside it: identity must not depend on it.
    std::vector<std::string> log;
    const std::string large(64, 'x');
    Action<int> small([&log](int v) { log.push_back("small" + std::to_string(v)); });
    Action<int> big([&log, large](int v) { log.push_back(large.substr(0, 3) + std::to_string(v)); });
    Action<int> smallCopy = small;
    Action<int> bigCopy = big;
    EXPECT_TRUE(small == smallCopy);
    EXPECT_TRUE(big == bigCopy);
    EXPECT_FALSE(small == big);
    EXPECT_FALSE(small == Action<int>([&log](int v) { log.push_back("small" + std::to_string(v)); }));

    Event<int> e;
    e.Add(small);
    e.Add(big);
    e.Add(small);
    e.Remove(bigCopy);
    e.Remove(smallCopy);
    e.Invoke(1);
    EXPECT_EQ(log, (std::vector<std::string>{"small1"}));
    big = Action<int>();  // the copy in hand keeps the captures alive
    bigCopy(2);
    EXPECT_EQ(log.back(), "xxx2");
}

TEST(EventTest, EmptyActionsAreFalseAndThrowWhenCalled) {
    void (*none)(int) = nullptr;
    const Action<int> cases[] = {Action<int>(), Action<int>(none)};
    for (const Action<int>& a : cases) {
        EXPECT_FALSE(a);
        EXPECT_THROW(a(1), std::bad_function_call);
    }
    EXPECT_TRUE(Action<int>(&FreeHandler));
}

TEST(EventTest, RaiseCallsTheHandlersRegisteredWhenItBegan) {
    Event<> e;
    std::vector<std::string> log;
    Action<> late([&] { log.push_back("late"); });
    Action<> second([&] { log.push_back("second"); });
    Action<> first([&] {
        log.push_back("first");
        e.Add(late);       // not called in this raise
        e.Remove(second);  // still called in this raise
    });
    e.Add(first);
    e.Add(second);
    e.Invoke();
    EXPECT_EQ(log, (std::vector<std::string>{"first", "second"}));
    log.clear();
    e.Remove(first);
    e.Invoke();
    EXPECT_EQ(log, (std::vector<std::string>{"late"}));
}

// Changes go into the list in place unless something else holds it: a raise under way (even one
// nested in another raise) and a copy of the event must both keep the list they had.
TEST(EventTest, ChangesLeaveCopiesAndRaisesUnderWayAlone) {
    std::vector<int> log;
    Listener a{&log, 1}, b{&log, 2};
    Event<int> e;
    e.Add(&a, &Listener::OnValue);
    Event<int> copy = e;
    e.Add(&b, &Listener::OnValue);
    copy.Remove(&a, &Listener::OnValue);
    EXPECT_EQ(e.Count(), 2u);
    EXPECT_EQ(copy.Count(), 0u);

    Event<int> nested;
    int depth = 0;
    Action<int> reenter([&](int v) {
        log.push_back(-v);
        if (depth++ == 0) {
            nested.Invoke(v + 1);                   // sees both handlers
            nested.Remove(&a, &Listener::OnValue);  // neither raise under way loses a
        }
    });
    nested.Add(reenter);
    nested.Add(&a, &Listener::OnValue);
    log.clear();
    nested.Invoke(1);
    EXPECT_EQ(log, (std::vector<int>{-1, -2, 102, 101}));
    log.clear();
    nested.Invoke(5);
    EXPECT_EQ(log, (std::vector<int>{-5}));

    e.Clear();
    e.Add(&a, &Listener::OnValue);
    EXPECT_EQ(copy.Count(), 0u) << "clearing and refilling one event leaves its copy empty";
    log.clear();
    e.Invoke(3);
    EXPECT_EQ(log, (std::vector<int>{103}));
}

TEST(EventTest, ThrowingHandlerStopsTheRaise) {
    Event<> e;
    bool after = false;
    e.Add(Action<>([] { throw std::runtime_error("fail"); }));
    e.Add(Action<>([&] { after = true; }));
    EXPECT_THROW(e.Invoke(), std::runtime_error);
    EXPECT_FALSE(after);
}

// Bound members are called through the object and member kept in the handler's identity: the call
// must land on the right object and, for a virtual member, on its override.
struct Counter {
    int total = 0;
    virtual ~Counter() = default;
    virtual void Add(int& v) { total += v; }
};
struct TenfoldCounter : Counter {
    int doubled = 0;
    void Add(int& v) override { total += 10 * v; }
    void Double(int& v) {
        v *= 2;
        doubled = v;
    }
};

TEST(EventTest, BoundMembersReachTheirObjectAndOverrides) {
    TenfoldCounter counter;
    Counter other;
    Event<int&> e;
    e.Add(&counter, &TenfoldCounter::Double);
    e.Add(Action<int&>::Bind<Counter>(&counter, &Counter::Add));  // virtual: the override runs
    e.Add(&other, &Counter::Add);
    int value = 3;
    e.Invoke(value);
    EXPECT_EQ(value, 6) << "handlers see the argument by reference";
    EXPECT_EQ(counter.doubled, 6);
    EXPECT_EQ(counter.total, 60);
    EXPECT_EQ(other.total, 6);
    e.Remove(&counter, &TenfoldCounter::Double);
    EXPECT_EQ(e.Count(), 2u);
    EXPECT_TRUE(static_cast<bool>(Action<int&>::Bind(&other, &Counter::Add)));
    EXPECT_FALSE(static_cast<bool>(Action<int&>()));
}

// The list grows and shrinks in one block: long lists (a whole horde joining one event) and lists
// emptied and refilled keep their order through every regrowth, and a raise under way keeps its list.
TEST(EventTest, LongListsKeepTheirOrderThroughGrowthAndRemoval) {
    std::vector<int> log;
    std::vector<Listener> listeners;
    for (int id = 0; id < 40; ++id) listeners.push_back({&log, id});
    Event<int> e;
    for (Listener& l : listeners) e.Add(&l, &Listener::OnValue);
    for (int id = 0; id < 40; id += 3) e.Remove(&listeners[id], &Listener::OnValue);
    e.Invoke(0);
    std::vector<int> expected;
    for (int id = 0; id < 40; ++id)
        if (id % 3 != 0) expected.push_back(id * 100);
    EXPECT_EQ(log, expected);

    // Growing while a raise holds the list: the raise walks what it began with.
    Event<> grow;
    int calls = 0;
    Action<> adder([&] {
        ++calls;
        for (int i = 0; i < 20; ++i) grow.Add(Action<>([] {}));
    });
    grow.Add(adder);
    grow.Invoke();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(grow.Count(), 21u);
    grow.Clear();
    EXPECT_FALSE(grow.HasHandlers());
    grow.Add(adder);
    EXPECT_EQ(grow.Count(), 1u);
}

// A handler may end the owner of the event it is called from (a zombie destroyed by its own death
// event): the raise finishes on the list it holds and then lets it go.
TEST(EventTest, AHandlerMayDestroyTheEventThatCallsIt) {
    auto owner = std::make_unique<Event<>>();
    std::vector<std::string> log;
    owner->Add(Action<>([&] {
        log.push_back("first");
        owner.reset();
    }));
    owner->Add(Action<>([&] { log.push_back("second"); }));
    owner->Invoke();
    EXPECT_EQ(log, (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(owner, nullptr);

    // Moved and assigned events hand over or share their list; the one left behind is empty.
    Event<> a;
    int hits = 0;
    a.Add(Action<>([&] { ++hits; }));
    Event<> b = std::move(a);
    EXPECT_FALSE(a.HasHandlers());
    Event<> c;
    c = b;
    c.Add(Action<>([&] { hits += 10; }));
    b.Invoke();
    c.Invoke();
    EXPECT_EQ(hits, 12) << "b kept one handler, its copy c has two";
}

// The last handler to go takes the list with it; a raise walking that list at the time must finish on
// it, and the event must work on afterwards (a zombie's one-off load events remove their only handler
// from inside the raise).
TEST(EventTest, TheLastHandlerMayLeaveDuringTheRaiseThatCallsIt) {
    Event<int> e;
    std::vector<int> log;
    Action<int> once;
    once = Action<int>([&](int v) {
        log.push_back(v);
        e.Remove(once);
    });
    e.Add(once);
    e.Invoke(1);
    e.Invoke(2);
    EXPECT_EQ(log, (std::vector<int>{1}));
    EXPECT_FALSE(e.HasHandlers());

    // Leaving and coming back within one raise: called once now, once on the next raise.
    Action<int> again;
    again = Action<int>([&](int v) {
        log.push_back(v);
        e.Remove(again);
        e.Add(again);
    });
    e.Add(again);
    e.Invoke(3);
    e.Invoke(4);
    EXPECT_EQ(log, (std::vector<int>{1, 3, 4}));
    EXPECT_EQ(e.Count(), 1u);

    // A copy of the event keeps the list its original gives up.
    Event<int> copy = e;
    e.Remove(again);
    EXPECT_FALSE(e.HasHandlers());
    EXPECT_EQ(copy.Count(), 1u);
}

// An event holds up to 65,535 handlers; one more is refused with an error and leaves the list as it was.
TEST(EventTest, AListBeyondItsMostHandlersIsRefusedWhole) {
    constexpr size_t kMost = 65535;
    Event<int> e;
    int calls = 0;
    const Action<int> count([&calls](int) { ++calls; });
    for (size_t i = 0; i < kMost; ++i) e.Add(count);
    EXPECT_THROW(e.Add(count), std::length_error);
    EXPECT_EQ(e.Count(), kMost);
    e.Invoke(0);
    EXPECT_EQ(calls, static_cast<int>(kMost));
}

// A moved Action leaves an empty one behind, whatever it held; the one it moved to works and keeps its
// identity (a shared capture freed once, as the sanitizers check).
TEST(EventTest, MovedActionsLeaveAnEmptyOneBehind) {
    std::vector<int> log;
    Listener listener{&log, 7};
    const std::string large(64, 'x');
    const Action<int> cases[] = {
        Action<int>(&FreeHandler),
        Action<int>([&log](int v) { log.push_back(v); }),
        Action<int>([&log, large](int v) { log.push_back(v + static_cast<int>(large.size())); }),
        Action<int>::Bind(&listener, &Listener::OnValue),
    };
    for (const Action<int>& original : cases) {
        Action<int> source = original;
        Action<int> moved = std::move(source);
        EXPECT_FALSE(source);
        EXPECT_TRUE(moved == original);
        Action<int> assigned;
        assigned = std::move(moved);
        EXPECT_FALSE(moved);
        EXPECT_TRUE(assigned == original);
        log.clear();
        g_free.clear();
        assigned(1);
        EXPECT_EQ(log.size() + g_free.size(), 1u);
    }
}

}  // namespace
