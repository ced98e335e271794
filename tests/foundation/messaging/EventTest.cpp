#include <gtest/gtest.h>

#include <vector>

#include "foundation/messaging/Event.h"

namespace {

struct Listener {
    std::vector<int> received;
    void OnValue(int v) { received.push_back(v); }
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
    EXPECT_EQ(function.Invoke(3, -1), -1);
    std::vector<int> order;
    function += [&](int v) { order.push_back(1); return v * 2; };
    function += [&](int v) { order.push_back(2); return v * 3; };
    EXPECT_EQ(function.Invoke(3, -1), 9);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

TEST(Event, LambdasAreEqualOnlyToTheirCopies) {
    kor::Event<void()> event;
    int calls = 0;
    kor::Callback<void()> first = [&] { ++calls; };
    kor::Callback<void()> second = [&] { ++calls; };
    event += first;
    event -= second;
    event.Invoke();
    event -= first;
    event.Invoke();
    EXPECT_EQ(calls, 1);
}

}  // namespace
