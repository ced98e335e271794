// What a view of a timed process reads: how far it is and how long it still runs on the game clock.
// Progress bars over the island show it without knowing what the process is (a construction, an
// upgrade, a flight).
#pragma once

namespace kor {

class ITimedProgress {
public:
    virtual ~ITimedProgress() = default;

    // 0..1.
    virtual float CompletionPercentage() const = 0;
    // Seconds left; negative once the end has passed.
    virtual double TimeLeft() const = 0;
};

}  // namespace kor
