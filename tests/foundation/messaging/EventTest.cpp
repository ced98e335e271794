/*
 * Checks how kor::Event matches, orders and drops its handlers, using small local handlers that
 * record their calls in vectors or counters. Handlers are added with += and removed with -= by
 * equality, so each test invokes the event around such changes and compares the record. The later
 * tests change the event, or destroy it, from inside a running dispatch.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "foundation/messaging/Event.h"

namespace {

struct Listener {
    std::vector<int> received;
    void OnValue(int v) { received.push_back(v); }
    // Stores the negated value, so a call that reached the wrong method would show as -2 instead
    // of 2.
    void OnOther(int v) { received.push_back(-v); }
};

TEST(Event, FreshCallbackForSameTargetAndMethodRemovesTheHandler) {
    kor::Event<void(int)> event;
    Listener a, b;
    event += kor::Callback<void(int)>::Bind(&a, &Listener::OnValue);
    event += kor::Callback<void(int)>::Bind(&b, &Listener::OnValue);
    event.Invoke(1);
    event -= kor::Callback<void(int)>::Bind(&a, &Listener::OnValue);
    event -= kor::Callback<void(int)>::Bind(&b, &Listener::OnOther);  // other method: stays
    event.Invoke(2);
    EXPECT_EQ(a.received, (std::vector<int>{1}));
    EXPECT_EQ(b.received, (std::vector<int>{1, 2}));
}

TEST(Event, HandlersRunInOrderAndFunctionsReturnLastOrDefault) {
    kor::Event<int(int)> function;
    // No handler is subscribed yet, so the fallback passed as the last argument comes back.
    EXPECT_EQ(function.Invoke(3, -1), -1);
    std::vector<int> order;
    function += [&](int v) { order.push_back(1); return v * 2; };
    function += [&](int v) { order.push_back(2); return v * 3; };
    // Both handlers get the 3 and return 6 and 9; the later result wins.
    EXPECT_EQ(function.Invoke(3, -1), 9);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

TEST(Event, LambdasAreEqualOnlyToTheirCopies) {
    kor::Event<void()> event;
    int calls = 0;
    kor::Callback<void()> first = [&] { ++calls; };
    kor::Callback<void()> second = [&] { ++calls; };
    event += first;
    // Same body but a separately created lambda, so nothing is removed. Were the two equal, calls
    // would end at 0; were the removal of first to fail, at 2.
    event -= second;
    event.Invoke();
    event -= first;
    event.Invoke();
    EXPECT_EQ(calls, 1);
}

// What a dispatch under way does when a handler changes the list: a removed handler (its owner may
// be gone) is not called later in the same dispatch, an added one waits for the next dispatch.
TEST(Event, ChangesDuringADispatch) {
    struct Case {
        const char* name;
        bool removeLater;
        bool addNew;
        std::vector<int> firstDispatch;
        std::vector<int> secondDispatch;
    };
    const Case cases[] = {
        {"remove a later handler", true, false, {1}, {1}},
        {"add a handler", false, true, {1, 2}, {1, 2, 3}},
        {"remove and add", true, true, {1}, {1, 3}},
    };
    // Short lists snapshot on the stack, long ones on the heap: both must behave alike.
    for (const int padding : {0, 12}) for (const auto& c : cases) {
        kor::Event<void()> event;
        // The padding handlers record nothing, so the expected calls are the same for either list
        // length.
        for (int i = 0; i < padding; ++i) event += [] {};
        std::vector<int> calls;
        kor::Callback<void()> second = [&] { calls.push_back(2); };
        kor::Callback<void()> third = [&] { calls.push_back(3); };
        bool changed = false;
        event += [&] {
            calls.push_back(1);
            // The list changes in the first dispatch only, so the second shows its settled state.
            if (changed) return;
            changed = true;
            if (c.removeLater) event -= second;
            if (c.addNew) event += third;
        };
        // Subscribed after the changing handler, so its removal hits a handler the dispatch has
        // not reached yet.
        event += second;
        event.Invoke();
        EXPECT_EQ(calls, c.firstDispatch) << c.name << ", " << padding << " more handlers";
        calls.clear();
        event.Invoke();
        EXPECT_EQ(calls, c.secondDispatch) << c.name << ", " << padding << " more handlers";
    }
}

TEST(Event, OwnerDestroyedByAHandlerStopsTheDispatch) {
    struct Owner {
        kor::Event<void()> event;
    };
    auto owner = std::make_unique<Owner>();
    int laterCalls = 0;
    // Destroys the event, and with it this handler, while Invoke is still running; the counter is
    // a local outside Owner and can still be read afterwards.
    owner->event += [&] { owner.reset(); };
    owner->event += [&] { ++laterCalls; };
    owner->event.Invoke();
    EXPECT_EQ(owner, nullptr);
    EXPECT_EQ(laterCalls, 0);
}

TEST(Event, ACopyHasHandlersOfItsOwn) {
    kor::Event<void()> original;
    int calls = 0;
    kor::Callback<void()> handler = [&] { ++calls; };
    original += handler;
    kor::Event<void()> copy = original;
    // Removes from the copy alone: the one call counted comes from the original, where a shared
    // list would give 0.
    copy -= handler;
    original.Invoke();
    copy.Invoke();
    EXPECT_EQ(calls, 1);
}

}  // namespace
