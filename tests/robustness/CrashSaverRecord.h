// What the crash test's saver child reports to the test on its standard output: fixed-size
// records, each written with one write() (far below PIPE_BUF, so never torn even when the child is
// killed).
#pragma once

#include <cstdint>

namespace kor::robustness {

struct CrashSaverRecord {
    enum Kind : std::int64_t {
        Ready = 1,    // the save folder was loaded; Counter is the counter it held
        Started = 2,  // a save of Counter begins
        Saved = 3,    // StorageController::Save of Counter returned true
        Failed = 4,   // StorageController::Save of Counter returned false
        Killing = 5,  // the kill point was reached; Counter is the Call it interrupts * 3 + the Moment
    };
    // The file-system calls a kill point can interrupt.
    enum Call : std::int64_t { List, CreateFolder, Exists, OpenRead, OpenWrite, Read, Write, Flush, Close, Delete, Move, SyncFolder };
    static constexpr int CallCount = 12;
    // Where in the call the process dies.
    enum Moment : std::int64_t { Before = 0, Halfway = 1, After = 2 };
    static constexpr int MomentCount = 3;
    std::int64_t RecordKind;
    std::int64_t Counter;
};

}  // namespace kor::robustness
