// Asset and memory housekeeping as asynchronous operations, as the scene loader uses them between
// scene switches. The release has nothing to do and is complete when it is handed out; the reclaim
// completes in the first frame after the request.
#pragma once

#include "engine/core/AsyncOperation.h"

namespace engine {

class Memory {
public:
    // Releases assets no loaded scene uses. Assets are loaded on demand and owned by their users
    // here, so the engine caches none and this has nothing to release; it only completes.
    static AsyncOperationPtr UnloadUnusedAssets();
    // Returns the allocator's free memory to the system (malloc_trim) when it completes.
    static AsyncOperationPtr ReclaimMemory();
};

}  // namespace engine
