// The one real-time bound of the tests. A wait on real input and output (a loopback server, a
// worker thread, a child process) that has not ended by then never would: the bound only ends a
// hang. It is no measure of speed (a loaded machine may take seconds where an idle one takes
// milliseconds), so it is generous and the same for every test; the frames and the injected clocks
// decide what a test sees.
//
//   const engine::testing::HangDeadline deadline;
//   while (!done()) {
//       if (deadline.Passed()) return false;
//       harness.Step(1, 0.0f);
//   }
#pragma once

#include <chrono>

namespace engine::testing {

inline constexpr std::chrono::seconds HangLimit{180};

class HangDeadline {
public:
    HangDeadline() : _deadline(std::chrono::steady_clock::now() + HangLimit) {}

    bool Passed() const { return std::chrono::steady_clock::now() > _deadline; }

private:
    std::chrono::steady_clock::time_point _deadline;
};

}  // namespace engine::testing
