/*
 * Checks how a singleton component registers, refuses a second instance and answers when asked too
 * early, and how the limiter turns requests into the engine's target frame rate. Each test builds
 * its own harness first, since scene objects, log and frame steps all go through it. The rate is
 * 30 while nobody holds a request and 60 as long as at least one requester does, with requesters
 * told apart by their address.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/testing/Harness.h"
#include "foundation/utilities/FPSLimiter.h"
#include "foundation/utilities/SingletonComponent.h"

namespace {

using engine::LogType;
using kor::FPSLimiter;

// An empty subclass is enough, because the behaviour under test lies in the base template.
class Jukebox final : public kor::SingletonComponent<Jukebox> {};

TEST(SingletonComponent, TheFirstInstanceRegistersAndASecondDestroysItsObject) {
    engine::testing::Harness harness;
    EXPECT_FALSE(Jukebox::IsAvailable());
    auto& first = engine::GameObject::Create("first").AddComponent<Jukebox>();
    EXPECT_TRUE(Jukebox::IsAvailable());
    EXPECT_EQ(Jukebox::Instance(), &first);

    auto& secondObject = engine::GameObject::Create("second");
    secondObject.AddComponent<Jukebox>();
    // The message is expected with a literal 'T', not with the name of the component.
    EXPECT_TRUE(harness.Log().Contains(LogType::Error,
                                       "Another instance of 'T' already exists! This object will be destroyed"));
    // The second object is looked up only after a frame has run, so the test says nothing about
    // whether it is gone at once.
    harness.Step();
    EXPECT_EQ(engine::GameObject::Find("second"), nullptr);
    EXPECT_EQ(Jukebox::Instance(), &first);

    // Destroying the registered instance must also clear the registration, or Instance() would go
    // on pointing to a dead component.
    engine::Object::Destroy(first.GetGameObject());
    harness.Step();
    EXPECT_FALSE(Jukebox::IsAvailable());
}

TEST(SingletonComponent, AskingBeforeRegistrationLogsAndGivesNone) {
    engine::testing::Harness harness;
    EXPECT_EQ(Jukebox::Instance(), nullptr);
    EXPECT_TRUE(harness.Log().Contains(LogType::Warning,
                                       "Make sure there is one instance of 'Jukebox' in the current scene."));

    // An instance that exists but has not woken (its object is inactive) is too early to ask for.
    auto& sleeping = engine::GameObject::Create("sleeping");
    // Must come before AddComponent: on an active object the component would wake and register
    // itself straight away.
    sleeping.SetActive(false);
    sleeping.AddComponent<Jukebox>();
    // Drops the warning of the first query so that the counts below belong to the second one
    // alone.
    harness.Log().Clear();
    EXPECT_EQ(Jukebox::Instance(), nullptr);
    EXPECT_EQ(harness.Log().Count(LogType::Error), 1u);
    EXPECT_TRUE(harness.Log().Contains(LogType::Error, "'Jukebox'"));
    EXPECT_EQ(harness.Log().Count(LogType::Warning), 0u);

    // Activation wakes the component and registers it at once; no frame is needed in between.
    sleeping.SetActive(true);
    EXPECT_NE(Jukebox::Instance(), nullptr);
}

// Each row: a script of pushes (+) and pops (-) by requesters a and b, and the frame rate after each.
struct FrameRateCase {
    const char* name;
    // Two characters per step, the sign and then the requester, so the length must be even and
    // rates needs one entry for each pair.
    std::string script;
    std::vector<int> rates;
};

class FPSLimiterRequests : public ::testing::TestWithParam<FrameRateCase> {};

TEST_P(FPSLimiterRequests, HoldSixtyWhileAnyRequesterHoldsARequest) {
    engine::testing::Harness harness;
    // Adding the limiter is enough to bring the target rate to 30, before any request is made.
    auto& limiter = engine::GameObject::Create("limiter").AddComponent<FPSLimiter>();
    EXPECT_EQ(engine::Time::TargetFrameRate(), 30);
    int a = 0, b = 0;
    const auto& row = GetParam();
    for (std::size_t i = 0; i < row.script.size(); i += 2) {
        const void* requester = row.script[i + 1] == 'a' ? static_cast<const void*>(&a) : static_cast<const void*>(&b);
        if (row.script[i] == '+') {
            limiter.PushUnlimitedFPSRequest(requester);
        } else {
            limiter.PopUnlimitedFPSRequest(requester);
        }
        EXPECT_EQ(engine::Time::TargetFrameRate(), row.rates[i / 2]) << row.name << " step " << i / 2;
    }
}

// Requests are held per requester and not counted: after "+a+a" a single "-a" brings the rate back
// to 30. In "+a-b-a" the pop by b releases nothing, so 60 stays until a lets go.
INSTANTIATE_TEST_SUITE_P(Table, FPSLimiterRequests,
                         ::testing::Values(FrameRateCase{"two push, one pops, then the other", "+a+b-a-b",
                                                         {60, 60, 60, 30}},
                                           FrameRateCase{"the same requester twice is held once", "+a+a-a",
                                                         {60, 60, 30}},
                                           FrameRateCase{"a pop without a push", "-a", {30}},
                                           FrameRateCase{"a stranger's pop keeps the rate", "+a-b-a", {60, 60, 30}}),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST(FPSLimiter, ASecondLimiterLeavesTheFirstOnesRateAlone) {
    engine::testing::Harness harness;
    auto& limiter = engine::GameObject::Create("limiter").AddComponent<FPSLimiter>();
    int requester = 0;
    limiter.PushUnlimitedFPSRequest(&requester);
    // A first limiter sets the rate to 30 on creation. The rate still being 60 after the frame
    // shows that the duplicate neither applied its own limit nor reset the rate while it was
    // removed.
    engine::GameObject::Create("duplicate").AddComponent<FPSLimiter>();
    harness.Step();
    EXPECT_EQ(engine::Time::TargetFrameRate(), 60);
    EXPECT_EQ(FPSLimiter::Instance(), &limiter);
    EXPECT_EQ(limiter.LimitedFPS(), 30);
    EXPECT_EQ(limiter.UnlimitedFPS(), 60);
}

}  // namespace
