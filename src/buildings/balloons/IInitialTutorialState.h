// Whether the new game's initial tutorial is over. Features that must not distract a player still
// being taught (the walker balloons) ask this; the tutorial manager answers it.
#pragma once

namespace kor {

class IInitialTutorialState {
public:
    virtual ~IInitialTutorialState() = default;
    virtual bool IsInitialTutorialFinished() const = 0;
};

}  // namespace kor
