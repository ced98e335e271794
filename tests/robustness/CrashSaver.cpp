// The child process of the crash test: opens the save folder given as its argument through
// StorageController, reports the counter it found, then saves the counter tree with counter + 1,
// + 2, ... until it is killed, reporting each save's start and end on standard output.
// The device clock moves on a day every third save, so that new generations start and old ones are
// deleted while it runs.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "foundation/values/DateTime.h"
#include "foundation/storage/StorageController.h"
#include "robustness/CounterTree.h"
#include "robustness/CrashSaverRecord.h"

namespace {

using kor::robustness::CrashSaverRecord;

void Report(CrashSaverRecord::Kind kind, std::int64_t counter) {
    const CrashSaverRecord record{kind, counter};
    if (::write(STDOUT_FILENO, &record, sizeof record) != static_cast<ssize_t>(sizeof record)) std::_Exit(3);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: kor5_crash_saver <save folder>\n");
        return 2;
    }
    constexpr std::int64_t Day = 864000000000;
    const kor::DateTime start(2024, 1, 1, kor::DateTimeKind::Utc);
    std::int64_t counter = 0;
    kor::StorageController::Initialize(std::string(argv[1]), engine::FileSystem::Real(), [start, &counter] {
        return kor::DateTime(start.Ticks() + counter / 3 * Day, kor::DateTimeKind::Utc);
    });
    const kor::StorageDictionary& gameRoot = kor::StorageController::GameRoot();
    counter = gameRoot.Get<std::int64_t>(kor::robustness::CounterTree::CounterKey, std::int64_t{0});
    Report(CrashSaverRecord::Ready, counter);
    for (;;) {
        ++counter;
        kor::robustness::CounterTree::Write(gameRoot, counter);
        Report(CrashSaverRecord::Started, counter);
        const bool saved = kor::StorageController::Save();
        Report(saved ? CrashSaverRecord::Saved : CrashSaverRecord::Failed, counter);
        if (!saved) return 1;
    }
}
