/*
 * Drives a registry of critical processes through tables of register and unregister steps,
 * checking after each one both the busy state and whether the empty event fired, then checks which
 * events a session manager raises on pause, resume and quit. The sequences are data, so a new one
 * needs a table row and no new test body. Handlers attached with += write into locals of the test
 * through references, so those locals must live as long as the object that raises the events.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/application/CriticalProcesses.h"
#include "foundation/application/SessionManager.h"

namespace {

// A script of register (+) and unregister (-) steps on two processes a and b; after each step the
// expected HasCriticalProcess and whether NoMoreCriticalProcessesEvent fired at that step.
struct Step {
    char action;   // '+' register, '-' unregister
    char process;  // 'a' or 'b'
    bool hasAfter;
    bool fired;
};
// The name appears only in failure messages, because the suite labels its rows Case0, Case1 and so
// on.
struct CriticalCase {
    const char* name;
    std::vector<Step> steps;
};

class CriticalProcessesScripts : public ::testing::TestWithParam<CriticalCase> {};

TEST_P(CriticalProcessesScripts, TrackDuplicatesAndFireWhenEmpty) {
    kor::CriticalProcesses processes;
    int fired = 0;
    processes.NoMoreCriticalProcessesEvent += [&] { ++fired; };
    // The two integers lend nothing but their distinct addresses as identities; their values are
    // not read.
    int a = 0, b = 0;
    int step = 0;
    for (const Step& s : GetParam().steps) {
        const void* process = s.process == 'a' ? static_cast<const void*>(&a) : static_cast<const void*>(&b);
        // The counter runs on through the whole script, so the step's own firing is the difference
        // from this value: 0 or 1, which also catches an event raised twice.
        const int before = fired;
        if (s.action == '+') {
            processes.RegisterCriticalProcess(process);
        } else {
            processes.UnregisterCriticalProcess(process);
        }
        EXPECT_EQ(processes.HasCriticalProcess(), s.hasAfter) << GetParam().name << " step " << step;
        EXPECT_EQ(fired - before, s.fired ? 1 : 0) << GetParam().name << " step " << step;
        ++step;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, CriticalProcessesScripts,
    ::testing::Values(
        CriticalCase{"same object twice needs two unregisters",
                     {{'+', 'a', true, false},
                      {'+', 'a', true, false},
                      {'-', 'a', true, false},
                      {'-', 'a', false, true}}},
        CriticalCase{"unknown object on an empty registry still fires", {{'-', 'a', false, true}}},
        CriticalCase{"unknown object while another runs changes nothing",
                     {{'+', 'a', true, false}, {'-', 'b', true, false}, {'-', 'a', false, true}}},
        CriticalCase{"every unregister that leaves it empty fires",
                     {{'+', 'a', true, false}, {'+', 'b', true, false}, {'-', 'b', true, false},
                      {'-', 'a', false, true}, {'-', 'a', false, true}}}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST(CriticalProcesses, UnregisterWithoutHandlersDoesNothing) {
    kor::CriticalProcesses processes;
    int a = 0;
    processes.UnregisterCriticalProcess(&a);
    EXPECT_FALSE(processes.HasCriticalProcess());
}

// The first resume comes before any handler is attached and leaves no entry, so four calls give
// the four entries. Quitting raises the same event as pausing, hence the last "leave".
TEST(SessionManager, PauseLeavesResumeAndQuitAsTheyShould) {
    kor::SessionManager session;
    std::vector<std::string> events;
    session.ApplicationPause(false);  // nobody listens yet: nothing happens
    session.LeaveGame += [&] { events.push_back("leave"); };
    session.ReturnToGame += [&] { events.push_back("return"); };
    session.ApplicationPause(false);  // resume without a pause before still returns
    session.ApplicationPause(true);
    session.ApplicationPause(false);
    session.ApplicationQuit();
    EXPECT_EQ(events, (std::vector<std::string>{"return", "leave", "return", "leave"}));
}

}  // namespace
