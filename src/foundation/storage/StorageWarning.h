// The last problem met while saving. It starts as None, is never reset during a run, and while it is
// set the cloud save refuses to push.
#pragma once

namespace kor {

enum class StorageWarning {
    None = 0,
    DiskFull = 1,
    CreateDirectoryUnauthorizedException = 2,
};

const char* ToString(StorageWarning warning);

}  // namespace kor
