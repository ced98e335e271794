/*
 * Wraps a file system and the files it opens so that a chosen step fails on demand. Each wrapped
 * step first asks Check, which counts and logs the call and then consults the plan for that step.
 * An injected failure keeps the call from the inner object, except that Write still passes on part
 * of its data and Close still closes. Opened files refer back to the file system that made them,
 * sharing its plans and counts, so it must outlive them.
 */
#include "engine/platform/FaultyFileSystem.h"

#include <utility>

namespace engine {

namespace {

// These are the same words the real file system puts in its messages, so an injected error reads
// like a real one.
const char* StepName(FileStep step) {
    switch (step) {
        case FileStep::List: return "list";
        case FileStep::CreateFolder: return "create folder";
        case FileStep::OpenRead: return "open";
        case FileStep::Read: return "read";
        case FileStep::OpenWrite: return "open for writing";
        case FileStep::Write: return "write";
        case FileStep::Flush: return "flush";
        case FileStep::Close: return "close";
        case FileStep::Delete: return "delete";
        case FileStep::Move: return "move";
        case FileStep::SyncFolder: return "sync folder";
    }
    return "file operation";
}

class FaultyFile final : public File {
public:
    FaultyFile(FaultyFileSystem& owner, std::unique_ptr<File> inner, std::string path)
        : _owner(owner), _inner(std::move(inner)), _path(std::move(path)) {}

    FileStatus ReadAll(std::vector<std::uint8_t>& data) override {
        FileStatus injected = _owner.Check(FileStep::Read, _path);
        if (!injected) return injected;
        return _inner->ReadAll(data);
    }

    FileStatus Write(std::span<const std::uint8_t> data) override {
        FileStatus injected = _owner.Check(FileStep::Write, _path);
        // The half is rounded down: of 5 bytes, 2 reach the inner file. Their own status is
        // dropped, so the caller sees the planned error.
        if (!injected) {
            (void)_inner->Write(data.first(data.size() / 2));
            return injected;
        }
        return _inner->Write(data);
    }

    FileStatus Flush() override {
        FileStatus injected = _owner.Check(FileStep::Flush, _path);
        if (!injected) return injected;
        return _inner->Flush();
    }

    FileStatus Close() override {
        FileStatus injected = _owner.Check(FileStep::Close, _path);
        FileStatus closed = _inner->Close();  // the descriptor is released even when the close "fails"
        // A planned failure wins over the real result of closing, which is reported only when
        // nothing was injected.
        return injected ? closed : injected;
    }

private:
    FaultyFileSystem& _owner;
    std::unique_ptr<File> _inner;
    std::string _path;
};

}  // namespace

FaultyFileSystem::FaultyFileSystem(FileSystem& inner) : _inner(inner) {}

// Replaces any earlier plan for the step, and skip counts from now, not from the first call ever
// made. With skip 2, the next two calls pass, the third fails and the fourth passes again.
void FaultyFileSystem::FailAt(FileStep step, int errorCode, int skip) {
    _plans[static_cast<std::size_t>(step)] = Plan{errorCode, skip, false, true};
}

void FaultyFileSystem::FailAlways(FileStep step, int errorCode) {
    _plans[static_cast<std::size_t>(step)] = Plan{errorCode, 0, true, true};
}

// Only the plans go; call counts, the failure count and the log stay.
void FaultyFileSystem::Clear() { _plans = {}; }

int FaultyFileSystem::CallCount(FileStep step) const { return _calls[static_cast<std::size_t>(step)]; }

FileStatus FaultyFileSystem::Check(FileStep step, std::string_view path) {
    auto index = static_cast<std::size_t>(step);
    ++_calls[index];
    _log.push_back({step, std::string(path)});
    // A reference, because the skip countdown and the disarming below must last until the next
    // call.
    Plan& plan = _plans[index];
    if (!plan.armed) return FileStatus::Success();
    if (plan.skip > 0) {
        --plan.skip;
        return FileStatus::Success();
    }
    if (!plan.always) plan.armed = false;
    ++_failures;
    // An error code of 0 still yields a failure, since FromErrno turns it into Other.
    return FileStatus::FromErrno(plan.errorCode, StepName(step), path);
}

FileStatus FaultyFileSystem::ListFiles(const std::string& folder, std::string_view pattern,
                                       std::vector<std::string>& names) {
    FileStatus injected = Check(FileStep::List, folder);
    if (!injected) return injected;
    return _inner.ListFiles(folder, pattern, names);
}

// Counted once for each call made here; parent folders that the inner file system creates on the
// way are not counted.
FileStatus FaultyFileSystem::CreateFolder(const std::string& path) {
    FileStatus injected = Check(FileStep::CreateFolder, path);
    if (!injected) return injected;
    return _inner.CreateFolder(path);
}

// The two existence checks have no FileStep, so they are neither counted nor logged and cannot be
// made to fail.
bool FaultyFileSystem::FileExists(const std::string& path) { return _inner.FileExists(path); }

bool FaultyFileSystem::FolderExists(const std::string& path) { return _inner.FolderExists(path); }

FileStatus FaultyFileSystem::OpenRead(const std::string& path, std::unique_ptr<File>& file) {
    FileStatus injected = Check(FileStep::OpenRead, path);
    if (!injected) return injected;
    std::unique_ptr<File> inner;
    FileStatus status = _inner.OpenRead(path, inner);
    // The caller's pointer is set only after a real open succeeded; an injected or real failure
    // leaves it as it was.
    if (status) file = std::make_unique<FaultyFile>(*this, std::move(inner), path);
    return status;
}

FileStatus FaultyFileSystem::OpenWrite(const std::string& path, std::unique_ptr<File>& file) {
    FileStatus injected = Check(FileStep::OpenWrite, path);
    if (!injected) return injected;
    std::unique_ptr<File> inner;
    FileStatus status = _inner.OpenWrite(path, inner);
    if (status) file = std::make_unique<FaultyFile>(*this, std::move(inner), path);
    return status;
}

FileStatus FaultyFileSystem::Delete(const std::string& path) {
    FileStatus injected = Check(FileStep::Delete, path);
    if (!injected) return injected;
    return _inner.Delete(path);
}

FileStatus FaultyFileSystem::Move(const std::string& from, const std::string& to) {
    FileStatus injected = Check(FileStep::Move, from);
    if (!injected) return injected;
    return _inner.Move(from, to);
}

FileStatus FaultyFileSystem::SyncFolder(const std::string& path) {
    FileStatus injected = Check(FileStep::SyncFolder, path);
    if (!injected) return injected;
    return _inner.SyncFolder(path);
}

}  // namespace engine
