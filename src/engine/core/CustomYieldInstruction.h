// A wait object a routine can yield: the engine polls KeepWaiting() once per frame (after Update)
// and resumes the routine in the first frame in which it returns false.
#pragma once

namespace engine {

class CustomYieldInstruction {
public:
    virtual ~CustomYieldInstruction() = default;
    virtual bool KeepWaiting() = 0;
};

}  // namespace engine
