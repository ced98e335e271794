/*
 * Checks how events reach handlers at three levels: firing one event or callback through
 * EventTools, routing by event type through a dispatcher, and the static GameEvents front. The
 * dispatcher tests bind a Subscriber method or a lambda, subscribe, invoke, then compare what was
 * recorded. Bound methods are unsubscribed with a newly made callback, so these tests rest on
 * callbacks comparing equal by target and method. Each dispatcher is local to its test, but
 * GameEvents keeps its subscriptions after a test ends, so they have to be removed there.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "foundation/messaging/EventDispatcher.h"
#include "foundation/messaging/EventTools.h"
#include "foundation/messaging/GameEvents.h"

namespace {

struct BaseEvent {
    int value = 0;
};
struct DerivedEvent : BaseEvent {};
struct OtherEvent {
    std::string text;
};

struct Subscriber {
    std::vector<int> base;
    std::vector<int> derived;
    std::vector<std::string> other;
    void OnBase(const BaseEvent& e) { base.push_back(e.value); }
    // Stores the negated value, so a call that lands on the wrong method shows up as -7 and not as
    // 7.
    void OnBaseAgain(const BaseEvent& e) { base.push_back(-e.value); }
    void OnDerived(const DerivedEvent& e) { derived.push_back(e.value); }
    void OnOther(const OtherEvent& e) { other.push_back(e.text); }
};

template <class T>
using Handler = kor::EventDispatcher::EventHandler<T>;

TEST(EventTools, FiresHandlersInOrderOrReturnsTheDefault) {
    kor::Event<void(int, int)> callback;
    kor::EventTools::Fire(callback, 1, 2);  // no handler: nothing happens

    std::vector<int> calls;
    // With (1, 2) the first handler gives 1 * 10 + 2 = 12 and the second 1 * 100 + 2 = 102, so the
    // vector shows both the arguments and the order.
    callback += [&](int a, int b) { calls.push_back(a * 10 + b); };
    callback += [&](int a, int b) { calls.push_back(a * 100 + b); };
    kor::EventTools::Fire(callback, 1, 2);
    EXPECT_EQ(calls, (std::vector<int>{12, 102}));

    kor::Event<int(int)> function;
    EXPECT_EQ(kor::EventTools::Fire(function, 5, -1), -1);
    // Both handlers get the original 5, not each other's result: 5 + 1 = 6 is dropped and 5 * 2 =
    // 10 is returned, where chaining would give 12.
    function += [](int v) { return v + 1; };
    function += [](int v) { return v * 2; };
    EXPECT_EQ(kor::EventTools::Fire(function, 5, -1), 10);  // the last handler's result

    kor::Callback<bool()> unset;
    EXPECT_TRUE(kor::EventTools::Fire(unset, true));
    kor::Callback<void(int)> unsetAction;
    kor::EventTools::Fire(unsetAction, 3);
}

// Each row: what is subscribed, what is unsubscribed (made anew), which event is invoked, and
// whether the subscriber hears it.
struct SubscriptionCase {
    const char* name;
    bool unsubscribeSameMethod;
    bool unsubscribeOtherMethod;
    bool invokeOtherType;
    std::vector<int> expected;
};

class EventDispatcherSubscriptions : public ::testing::TestWithParam<SubscriptionCase> {};

TEST_P(EventDispatcherSubscriptions, FollowTheTargetAndFunctionIdentity) {
    const SubscriptionCase& row = GetParam();
    kor::EventDispatcher dispatcher;
    Subscriber s;
    dispatcher.Subscribe<BaseEvent>(Handler<BaseEvent>::Bind(&s, &Subscriber::OnBase));
    if (row.unsubscribeSameMethod) {
        // The event type is deduced from the handler here, and this second Bind makes a separate
        // callback object that has to match the stored one.
        dispatcher.Unsubscribe(Handler<BaseEvent>::Bind(&s, &Subscriber::OnBase));
    }
    if (row.unsubscribeOtherMethod) {
        dispatcher.Unsubscribe(Handler<BaseEvent>::Bind(&s, &Subscriber::OnBaseAgain));
    }
    if (row.invokeOtherType) {
        dispatcher.Invoke(OtherEvent{"x"});
    } else {
        dispatcher.Invoke(BaseEvent{7});
    }
    EXPECT_EQ(s.base, row.expected) << row.name;
}

// The row names contain spaces, which GoogleTest does not accept in test names, so the generator
// builds Case0 to Case3 and the readable name goes into the failure message.
INSTANTIATE_TEST_SUITE_P(
    Table, EventDispatcherSubscriptions,
    ::testing::Values(SubscriptionCase{"subscribed", false, false, false, {7}},
                      SubscriptionCase{"fresh callback for same target and function unsubscribes", true, false,
                                       false, {}},
                      SubscriptionCase{"another function of the same target leaves it", false, true, false, {7}},
                      SubscriptionCase{"another event type is not heard", false, false, true, {}}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST(EventDispatcher, KeysByTheTypeNamedAtTheCall) {
    kor::EventDispatcher dispatcher;
    Subscriber s;
    dispatcher.Subscribe<BaseEvent>(Handler<BaseEvent>::Bind(&s, &Subscriber::OnBase));
    dispatcher.Subscribe<DerivedEvent>(Handler<DerivedEvent>::Bind(&s, &Subscriber::OnDerived));

    DerivedEvent derived;
    derived.value = 3;
    // The key is the static type of the argument, so the handler for the base type is skipped;
    // naming BaseEvent on the next call sends the same object to the other handler.
    dispatcher.Invoke(derived);               // only DerivedEvent handlers
    dispatcher.Invoke<BaseEvent>(derived);    // only BaseEvent handlers
    EXPECT_EQ(s.derived, (std::vector<int>{3}));
    EXPECT_EQ(s.base, (std::vector<int>{3}));

    dispatcher.Invoke(OtherEvent{"nobody listens"});  // nothing subscribed: nothing happens
}

TEST(EventDispatcher, UnsubscribingOneTargetKeepsTheOthers) {
    kor::EventDispatcher dispatcher;
    Subscriber a, b;
    dispatcher.Subscribe<BaseEvent>(Handler<BaseEvent>::Bind(&a, &Subscriber::OnBase));
    dispatcher.Subscribe<BaseEvent>(Handler<BaseEvent>::Bind(&b, &Subscriber::OnBase));
    dispatcher.Unsubscribe(Handler<BaseEvent>::Bind(&a, &Subscriber::OnBase));
    dispatcher.Unsubscribe(Handler<BaseEvent>::Bind(&a, &Subscriber::OnBase));  // twice: no effect
    dispatcher.Invoke(BaseEvent{1});
    EXPECT_TRUE(a.base.empty());
    EXPECT_EQ(b.base, (std::vector<int>{1}));
}

TEST(EventDispatcher, SubscribingTwiceKeepsOneSubscription) {
    kor::EventDispatcher dispatcher;
    Subscriber s;
    dispatcher.Subscribe<BaseEvent>(Handler<BaseEvent>::Bind(&s, &Subscriber::OnBase));
    // The repeat is dropped, not counted: the first Invoke records a single 1, and one Unsubscribe
    // is enough to keep the 2 out.
    dispatcher.Subscribe<BaseEvent>(Handler<BaseEvent>::Bind(&s, &Subscriber::OnBase));
    dispatcher.Invoke(BaseEvent{1});
    dispatcher.Unsubscribe(Handler<BaseEvent>::Bind(&s, &Subscriber::OnBase));
    dispatcher.Invoke(BaseEvent{2});
    EXPECT_EQ(s.base, (std::vector<int>{1}));
}

TEST(EventDispatcher, LambdasUnsubscribeOnlyWithThemselves) {
    kor::EventDispatcher dispatcher;
    int calls = 0;
    // A lambda has no target and method to compare, so lookalike does not match despite its
    // identical body. Whoever subscribes a lambda has to keep that Handler to unsubscribe it
    // later.
    Handler<BaseEvent> first = [&](const BaseEvent&) { ++calls; };
    Handler<BaseEvent> lookalike = [&](const BaseEvent&) { ++calls; };
    dispatcher.Subscribe<BaseEvent>(first);
    dispatcher.Unsubscribe(lookalike);
    dispatcher.Invoke(BaseEvent{});
    dispatcher.Unsubscribe(first);
    dispatcher.Invoke(BaseEvent{});
    EXPECT_EQ(calls, 1);
}

TEST(EventDispatcher, HandlerUnsubscribedDuringDispatchIsNotCalledAndErrorsReachTheCaller) {
    kor::EventDispatcher dispatcher;
    Subscriber late;
    std::vector<std::string> order;
    Handler<BaseEvent> first = [&](const BaseEvent&) {
        order.push_back("first");
        // Runs while Invoke is going through the handlers. The removed one comes later in that
        // pass and must be skipped, since its owner could already be destroyed.
        dispatcher.Unsubscribe(Handler<BaseEvent>::Bind(&late, &Subscriber::OnBase));
    };
    dispatcher.Subscribe<BaseEvent>(first);
    dispatcher.Subscribe<BaseEvent>(Handler<BaseEvent>::Bind(&late, &Subscriber::OnBase));
    dispatcher.Invoke(BaseEvent{1});
    EXPECT_EQ(order, (std::vector<std::string>{"first"}));
    EXPECT_TRUE(late.base.empty());

    kor::EventDispatcher throwing;
    int after = 0;
    // The exception leaves Invoke at this handler, so the one behind it does not run and after
    // stays 0.
    throwing.Subscribe<OtherEvent>([](const OtherEvent&) { throw std::runtime_error("handler failed"); });
    throwing.Subscribe<OtherEvent>([&](const OtherEvent&) { ++after; });
    EXPECT_THROW(throwing.Invoke(OtherEvent{}), std::runtime_error);
    EXPECT_EQ(after, 0);
}

TEST(GameEvents, ForwardsToOneProcessWideDispatcher) {
    Subscriber s;
    kor::GameEvents::Subscribe<OtherEvent>(Handler<OtherEvent>::Bind(&s, &Subscriber::OnOther));
    kor::GameEvents::Invoke(OtherEvent{"close"});
    // The dispatcher outlives this test while s is on its stack, so without this call a later
    // OtherEvent would reach a dead object.
    kor::GameEvents::Unsubscribe(Handler<OtherEvent>::Bind(&s, &Subscriber::OnOther));
    kor::GameEvents::Invoke(OtherEvent{"again"});
    EXPECT_EQ(s.other, (std::vector<std::string>{"close"}));
}

}  // namespace
