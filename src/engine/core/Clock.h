// The real-time source of the frame clock (Time). The running game uses the steady clock of the
// machine; tests install a ManualClock and move it by hand.
#pragma once

#include <chrono>

namespace engine {

class Clock {
public:
    virtual ~Clock() = default;
    // Seconds on a monotonic scale (any origin).
    virtual double Seconds() const = 0;
};

class SteadyClock final : public Clock {
public:
    double Seconds() const override {
        return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    }
};

class ManualClock final : public Clock {
public:
    explicit ManualClock(double start = 0.0) : _seconds(start) {}
    double Seconds() const override { return _seconds; }
    void Advance(double seconds) { _seconds += seconds; }
    void Set(double seconds) { _seconds = seconds; }

private:
    double _seconds;
};

}  // namespace engine
