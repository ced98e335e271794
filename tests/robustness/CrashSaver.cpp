// The child process of the crash test: opens the save folder given as its first argument through
// StorageController, reports the counter it found, then saves the counter tree with counter + 1,
// + 2, ... reporting each save's start and end on standard output, until it kills itself with
// SIGKILL at the kill point given as its second argument. The saves go through the save worker
// (SaveInBackground) and a save is reported as ended only by its SerializedEvent, so a kill also
// shows that a save is announced only once its file is on disk.
//
// A kill point names one moment of the file-system calls the saves make, counted from the first
// call after the folder was loaded: call `point / 3`, before it (point % 3 == 0), half-way through
// it (1: a write has put half of its bytes in the file; other calls count this as before) or just
// after it returned (2). The same folder and kill point always give the same run, so a failing
// kill can be replayed.
//
// The device clock moves on a day every third counter value, so that new generations start and old
// ones are deleted while it runs.
#include <signal.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/platform/FileSystem.h"
#include "foundation/values/DateTime.h"
#include "foundation/storage/StorageController.h"
#include "robustness/CounterTree.h"
#include "robustness/CrashSaverRecord.h"

namespace {

using engine::File;
using engine::FileStatus;
using kor::robustness::CrashSaverRecord;

void Report(CrashSaverRecord::Kind kind, std::int64_t counter) {
    const CrashSaverRecord record{kind, counter};
    if (::write(STDOUT_FILENO, &record, sizeof record) != static_cast<ssize_t>(sizeof record)) std::_Exit(3);
}

using Call = CrashSaverRecord::Call;
using Moment = CrashSaverRecord::Moment;

// Tells the test which call the kill interrupts, then dies.
[[noreturn]] void Die(Call call, Moment moment) {
    Report(CrashSaverRecord::Killing, static_cast<std::int64_t>(call) * CrashSaverRecord::MomentCount + moment);
    ::raise(SIGKILL);
    std::_Exit(4);  // not reached
}

// Passes every call to the real file system and kills the process at the kill point.
class KillingFileSystem final : public engine::FileSystem {
public:
    explicit KillingFileSystem(std::int64_t killPoint)
        : _killCall(killPoint / CrashSaverRecord::MomentCount),
          _killMoment(static_cast<Moment>(killPoint % CrashSaverRecord::MomentCount)) {}

    // Counting starts here (the load before it is not part of the run's kill points).
    void Arm() { _armed = true; }

    // Called around every call: `call` is its index, and the process dies when it is the kill point.
    // Only a write has a half-way moment; for the other calls it is the same as before.
    std::int64_t Begin(Call kind) {
        if (!_armed) return -1;
        const std::int64_t call = _calls++;
        if (call == _killCall && (_killMoment == Moment::Before || (_killMoment == Moment::Halfway && kind != Call::Write)))
            Die(kind, Moment::Before);
        return call;
    }
    void End(std::int64_t call, Call kind) const {
        if (call == _killCall && _killMoment == Moment::After) Die(kind, Moment::After);
    }
    bool KillsHalfway(std::int64_t call) const { return call == _killCall && _killMoment == Moment::Halfway; }

    FileStatus ListFiles(const std::string& folder, std::string_view pattern, std::vector<std::string>& names) override {
        return Around(Call::List, [&] { return _real.ListFiles(folder, pattern, names); });
    }
    FileStatus CreateFolder(const std::string& path) override {
        return Around(Call::CreateFolder, [&] { return _real.CreateFolder(path); });
    }
    bool FileExists(const std::string& path) override {
        return Around(Call::Exists, [&] { return _real.FileExists(path); });
    }
    bool FolderExists(const std::string& path) override {
        return Around(Call::Exists, [&] { return _real.FolderExists(path); });
    }
    FileStatus OpenRead(const std::string& path, std::unique_ptr<File>& file) override {
        return Open(path, file, false);
    }
    FileStatus OpenWrite(const std::string& path, std::unique_ptr<File>& file) override {
        return Open(path, file, true);
    }
    FileStatus Delete(const std::string& path) override {
        return Around(Call::Delete, [&] { return _real.Delete(path); });
    }
    FileStatus Move(const std::string& from, const std::string& to) override {
        return Around(Call::Move, [&] { return _real.Move(from, to); });
    }
    FileStatus SyncFolder(const std::string& path) override {
        return Around(Call::SyncFolder, [&] { return _real.SyncFolder(path); });
    }

    template <typename Action>
    auto Around(Call kind, Action action) -> decltype(action()) {
        const std::int64_t index = Begin(kind);
        auto result = action();
        End(index, kind);
        return result;
    }

private:
    class KillingFile final : public File {
    public:
        KillingFile(KillingFileSystem& owner, std::unique_ptr<File> inner) : _owner(owner), _inner(std::move(inner)) {}
        FileStatus ReadAll(std::vector<std::uint8_t>& data) override {
            return _owner.Around(Call::Read, [&] { return _inner->ReadAll(data); });
        }
        FileStatus Write(std::span<const std::uint8_t> data) override {
            const std::int64_t index = _owner.Begin(Call::Write);
            if (_owner.KillsHalfway(index)) {
                (void)_inner->Write(data.first(data.size() / 2));
                Die(Call::Write, Moment::Halfway);
            }
            FileStatus status = _inner->Write(data);
            _owner.End(index, Call::Write);
            return status;
        }
        FileStatus Flush() override {
            return _owner.Around(Call::Flush, [&] { return _inner->Flush(); });
        }
        FileStatus Close() override {
            return _owner.Around(Call::Close, [&] { return _inner->Close(); });
        }

    private:
        KillingFileSystem& _owner;
        std::unique_ptr<File> _inner;
    };

    FileStatus Open(const std::string& path, std::unique_ptr<File>& file, bool write) {
        return Around(write ? Call::OpenWrite : Call::OpenRead, [&] {
            std::unique_ptr<File> inner;
            FileStatus status = write ? _real.OpenWrite(path, inner) : _real.OpenRead(path, inner);
            if (status) file = std::make_unique<KillingFile>(*this, std::move(inner));
            return status;
        });
    }

    engine::FileSystem& _real = engine::FileSystem::Real();
    const std::int64_t _killCall;
    const std::int64_t _killMoment;
    std::int64_t _calls = 0;
    bool _armed = false;
};

}  // namespace

int main(int argc, char** argv) {
    char* end = nullptr;
    const long long killPoint = argc == 3 ? std::strtoll(argv[2], &end, 10) : -1;
    if (argc != 3 || end == argv[2] || *end != '\0' || killPoint < 0) {
        std::fprintf(stderr, "usage: kor5_crash_saver <save folder> <kill point>\n");
        return 2;
    }
    constexpr std::int64_t Day = 864000000000;
    const kor::DateTime start(2024, 1, 1, kor::DateTimeKind::Utc);
    std::int64_t counter = 0;
    KillingFileSystem fileSystem(killPoint);
    kor::StorageController::Initialize(std::string(argv[1]), fileSystem, [start, &counter] {
        return kor::DateTime(start.Ticks() + counter / 3 * Day, kor::DateTimeKind::Utc);
    });
    const kor::StorageDictionary& gameRoot = kor::StorageController::GameRoot();
    counter = gameRoot.Get<std::int64_t>(kor::robustness::CounterTree::CounterKey, std::int64_t{0});
    Report(CrashSaverRecord::Ready, counter);
    bool announced = false;
    kor::StorageController::SerializedEvent() += [&announced] { announced = true; };
    fileSystem.Arm();
    for (;;) {
        ++counter;
        kor::robustness::CounterTree::Write(gameRoot, counter);
        Report(CrashSaverRecord::Started, counter);
        announced = false;
        const bool handedOver = kor::StorageController::SaveInBackground();
        // The file system's calls now run on the worker; this thread only waits for its outcome.
        kor::StorageController::WaitForSaves();
        const bool saved = handedOver && announced;
        Report(saved ? CrashSaverRecord::Saved : CrashSaverRecord::Failed, counter);
        if (!saved) return 1;
    }
}
