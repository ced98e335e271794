/*
 * Keeps one tree of dictionaries in memory and carries it to and from numbered save files in one
 * folder. The constructor runs Load, so the root is already filled when the first GetDictionary
 * call arrives. A save has two halves joined by a job: PrepareSave stamps the bookkeeping into the
 * root and encodes it, then WritePrepared works from the job and the folder without reading the
 * tree. The file steps collect their messages as notes instead of logging them, and LogNotes
 * passes them on later. The static conversions near the end use the same reader and writer but
 * need no folder and no root.
 */
#include "foundation/storage/Storage.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <memory>

#include "engine/core/Log.h"
#include "engine/core/SystemClock.h"
#include "foundation/values/Base64.h"
#include "foundation/storage/CaughtException.h"
#include "foundation/storage/StorageFormatException.h"
#include "foundation/storage/StorageReader.h"
#include "foundation/storage/StorageWriter.h"

namespace kor {

// A value outside the listed ones falls through the switch and reads as "None".
const char* ToString(StorageWarning warning) {
    switch (warning) {
        case StorageWarning::None: return "None";
        case StorageWarning::DiskFull: return "DiskFull";
        case StorageWarning::CreateDirectoryUnauthorizedException: return "CreateDirectoryUnauthorizedException";
    }
    return "None";
}

namespace {

using engine::FileError;
using engine::FileStatus;
using engine::FileSystem;

// The inverse of GenerationOf: 0 gives "Data" and 7 gives "Data7", with no zero padding. Order
// therefore has to come from the parsed number and not from the text of the name.
std::string FileNameOf(std::int64_t generation) {
    std::string name(Storage::DataFilename);
    if (generation != 0) name += std::to_string(generation);
    return name;
}

// A tick count from the root's bookkeeping, or the fallback when it is missing (or not a long,
// which the program's own files never hold).
std::int64_t LongEntry(const StorageMap& root, std::string_view key, std::int64_t fallback) {
    const StorageValue* value = root.Find(key);
    if (value == nullptr) return fallback;
    const std::int64_t* number = value->TryGet<std::int64_t>();
    return number != nullptr ? *number : fallback;
}

}  // namespace

DateTime Storage::SystemUtcNow() { return DateTime::FromSystemClock(engine::SystemClock::UtcNow()); }

// An empty clock function is replaced by the system clock here, so NowTicks can call it without a
// check. Load comes last, in the body, because it needs the folder and the file system to be set.
Storage::Storage(std::optional<std::string> folder, engine::FileSystem& fileSystem, DeviceClock deviceClock)
    : _folder(std::move(folder)),
      _fileSystem(fileSystem),
      _deviceClock(deviceClock ? std::move(deviceClock) : DeviceClock(&Storage::SystemUtcNow)),
      _root(std::make_shared<StorageMap>()) {
    Load();
}

// Save ages are differences between these ticks, so a local time is turned into UTC first.
// Otherwise a change of time zone or summer time would shift the age of a generation by hours.
std::int64_t Storage::NowTicks() const {
    DateTime now = _deviceClock();
    if (now.Kind() != DateTimeKind::Utc) now = now.ToUniversalTime();
    return now.Ticks();
}

// Records a full disk only; other errors leave the warning as it was. A later successful write
// does not reset it either.
void Storage::NoteFailure(const FileStatus& status) {
    if (status.Error == FileError::DiskFull) _warning = kor::StorageWarning::DiskFull;
}

StorageMapPtr Storage::GetDictionary(std::string_view key) {
    if (key.empty()) return std::make_shared<StorageMap>();
    if (StorageValue* value = _root->Find(key)) {
        // A value of another kind does not return here: it falls through and is replaced under the
        // same key by the new empty map.
        if (const StorageMapPtr* existing = value->TryGet<StorageMapPtr>()) return *existing;
    }
    auto created = std::make_shared<StorageMap>();
    // The root and the caller share this one map, so what the caller writes into it later is part
    // of the next save without another Set.
    _root->Set(key, StorageValue(created));
    return created;
}

// Only the root pointer is replaced. Maps handed out by GetDictionary before this call still
// belong to the old tree and are no longer saved, so they must be fetched again afterwards.
void Storage::Load() {
    if (!_folder) {
        _root = std::make_shared<StorageMap>();
        return;
    }
    std::vector<std::string> files = ListSaveFiles(*_folder);
    // The list runs from oldest to newest, so it is walked backwards. With Data3, Data4 and Data5
    // where Data5 is damaged, Data4 becomes the root and Data3 is not opened.
    for (auto file = files.rbegin(); file != files.rend(); ++file) {
        if (StorageMapPtr loaded = LoadDictionary(*file)) {
            _root = std::move(loaded);
            return;
        }
        engine::Log::Warning("Failed to load file! Will try to load a backup!");
    }
    _root = std::make_shared<StorageMap>();
    // A new game starts from here. Its first save would be Data1 again and its rotation would delete
    // the rest: the unreadable files are moved out of its way first, so that they can still be looked
    // at or repaired.
    if (!files.empty()) SetAsideUnreadable(files);
}

// The new names start with the prefix and not with "Data", so ListSaveFiles no longer finds them:
// they are neither loaded nor counted or deleted by the rotation.
void Storage::SetAsideUnreadable(const std::vector<std::string>& files) {
    std::string setAside;
    for (const std::string& file : files) {
        const std::string name(FileSystem::FileName(file));
        // Never over an earlier file set aside: the first free name of "Unreadable_Data3",
        // "Unreadable_Data3_2", ...
        std::string target = FileSystem::Combine(*_folder, std::string(UnreadablePrefix) + name);
        for (int copy = 2; _fileSystem.FileExists(target); ++copy)
            target = FileSystem::Combine(*_folder, std::string(UnreadablePrefix) + name + "_" + std::to_string(copy));
        FileStatus moved = _fileSystem.Move(file, target);
        if (!moved) {
            engine::Log::Warning("Unable to set aside the unreadable save file " + file + ": " + moved.Message);
            // One file that cannot be moved does not stop the others from being set aside.
            continue;
        }
        setAside += (setAside.empty() ? "" : ", ") + std::string(FileSystem::FileName(target));
    }
    if (setAside.empty()) return;
    FileStatus synced = _fileSystem.SyncFolder(*_folder);
    if (!synced) engine::Log::Warning("Unable to sync the save folder: " + synced.Message);
    engine::Log::Error("No save file could be read, so a new game starts. The unreadable files were set aside in " +
                       *_folder + ": " + setAside);
}

// Runs both halves on the calling thread, so the notes can be logged at once.
bool Storage::Save() {
    SaveWriter::Job job;
    if (!PrepareSave(job)) return false;
    SaveWriter::Outcome outcome = WritePrepared(job);
    LogNotes(outcome.LogLines);
    return outcome.Written;
}

// Must run on the thread that owns the tree, since FindSaveFile changes the root before it is
// encoded. In that order the file carries its own generation and timestamps, and the next Load
// continues counting from them.
bool Storage::PrepareSave(SaveWriter::Job& job) {
    if (!_folder) return false;
    auto [path, newGeneration] = FindSaveFile();
    (void)newGeneration;  // the rotation keeps the newest files whichever generation was written
    job.Path = std::move(path);
    // The long texts are copied in by WritePrepared, on the save worker when the save runs there.
    StorageWriter writer(StorageWriter::LongTexts::Deferred);
    try {
        writer.SerializeObject(StorageValue(_root));
    } catch (const CaughtException& failure) {
        engine::Log::Error("Unable to save dictionary to " + job.Path + ": " + failure.what() + ": " +
                           failure.CauseMessage());
        return false;
    }
    // The deferred texts are not part of these bytes yet. Bytes and texts belong together and have
    // to travel in the same job, because Splice needs both.
    job.Bytes = writer.TakeData();
    job.Texts = writer.TakeDeferredTexts();
    return true;
}

SaveWriter::Outcome Storage::WritePrepared(const SaveWriter::Job& job) {
    SaveWriter::Outcome outcome;
    std::string error;
    std::vector<std::uint8_t> spliced;
    // Without deferred texts the job's bytes are already complete and are written directly, with
    // no second buffer.
    if (!job.Texts.empty()) spliced = StorageWriter::Splice(job.Bytes, job.Texts);
    if (!WriteFileSteps(job.Path, job.Texts.empty() ? job.Bytes : spliced, error, outcome.LogLines)) {
        outcome.LogLines.emplace_back(engine::LogType::Error, "Unable to save dictionary to " + job.Path + ": " + error);
        // Returning here skips the rotation, so a failed write costs no older generation.
        return outcome;
    }
    // Only now that the new file is safely in place may the oldest generations go.
    DeleteOldVersions(0, outcome.LogLines);
    outcome.Written = true;
    return outcome;
}

void Storage::LogNotes(const SaveWriter::Notes& notes) {
    for (const auto& [type, message] : notes) {
        if (type == engine::LogType::Warning)
            engine::Log::Warning(message);
        else if (type == engine::LogType::Error)
            engine::Log::Error(message);
        else
            engine::Log::Info(message);
    }
}

// "Data12" gives 12 and "Data+5" gives 5. "Data12x" gives 0 with an error, because the number must
// reach the end of the name. "Data" itself, a shorter name or one with another beginning gives 0
// without an error.
std::int64_t Storage::GenerationOf(std::string_view fileName, std::string* parseError) {
    if (parseError) parseError->clear();
    if (fileName.size() <= DataFilename.size() || fileName.substr(0, DataFilename.size()) != DataFilename) return 0;
    std::string_view rest = fileName.substr(DataFilename.size());
    // std::from_chars does not accept a leading plus sign, so it is removed first. The size check
    // above guarantees that there is a character to look at.
    if (rest.front() == '+') rest.remove_prefix(1);
    std::int64_t generation = 0;
    auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), generation);
    // Tested before the general check below, which would also catch this error and report it as a
    // wrong format.
    if (error == std::errc::result_out_of_range) {
        if (parseError) *parseError = "Value was either too large or too small for an Int64.";
        return 0;
    }
    if (error != std::errc() || end != rest.data() + rest.size() || rest.empty()) {
        if (parseError) *parseError = "Input string was not in a correct format.";
        return 0;
    }
    return generation;
}

std::vector<std::string> Storage::ListSaveFiles(const std::string& folder) {
    SaveWriter::Notes notes;
    std::vector<std::string> paths = ListSaveFiles(folder, notes);
    LogNotes(notes);
    return paths;
}

// Collects messages instead of logging them, because WritePrepared reaches it through the rotation
// and may be on the save worker.
std::vector<std::string> Storage::ListSaveFiles(const std::string& folder, SaveWriter::Notes& notes) {
    std::vector<std::string> names;
    FileStatus status = _fileSystem.ListFiles(folder, std::string(DataFilename) + "*", names);
    if (!status) {
        // A folder that does not exist simply means that nothing has been saved yet, so it gives
        // an empty list without a note.
        if (status.Error != FileError::Missing)
            notes.emplace_back(engine::LogType::Warning, "Unable to get files from " + folder + ": " + status.Message);
        return {};
    }
    struct Entry {
        std::int64_t generation;
        std::string name;
    };
    std::vector<Entry> entries;
    entries.reserve(names.size());
    std::string lastFailure;
    for (std::string& name : names) {
        std::string parseError;
        std::int64_t generation = GenerationOf(name, &parseError);
        if (!parseError.empty()) {
            notes.emplace_back(engine::LogType::Warning, "Unable to parse fileVersion of " + name + ": " + parseError);
            // Copied before the name is moved into the entry below. Every bad name gets its own
            // warning, while the closing error names only the last one.
            lastFailure = name;
        }
        entries.push_back({generation, std::move(name)});
    }
    // Sorting by number puts Data10 after Data9, where sorting by text would put it before Data2.
    // Names that do not parse count as 0 and stand beside "Data"; the stable sort keeps such ties
    // in the order of the listing.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const Entry& a, const Entry& b) { return a.generation < b.generation; });
    if (!lastFailure.empty()) notes.emplace_back(engine::LogType::Error, "Unable to parse fileVersion of " + lastFailure);
    std::vector<std::string> paths;
    paths.reserve(entries.size());
    for (const Entry& entry : entries) paths.push_back(FileSystem::Combine(folder, entry.name));
    return paths;
}

// With version 3 created 30 hours ago, the save goes to Data4 and both version and creation time
// are renewed. At 5 hours it overwrites Data3 and only the update time changes. An empty root has
// no creation entry, so its age is huge and the first file is Data1.
std::pair<std::string, bool> Storage::FindSaveFile() {
    std::int64_t generation = LongEntry(*_root, VersionKey, 0);
    std::int64_t creation = LongEntry(*_root, CreationTimestampKey, DateTime::MinTicks);
    std::int64_t now = NowTicks();
    // 128-bit difference: a damaged "~Creation~" may hold any 64-bit number.
    __int128 age = static_cast<__int128>(now) - static_cast<__int128>(creation);
    // A creation time in the future, as after the clock was set back, counts by its distance too.
    // Set back by a day or more, the clock starts a new generation instead of overwriting the
    // current one until it catches up.
    if (age < 0) age = -age;
    bool newGeneration = age >= TimestampGranularity;
    if (newGeneration) {
        generation += 1;
        _root->Set(VersionKey, StorageValue(generation));
        _root->Set(CreationTimestampKey, StorageValue(now));
    }
    _root->Set(UpdateTimestampKey, StorageValue(now));
    return {FileSystem::Combine(_folder.value_or(std::string()), FileNameOf(generation)), newGeneration};
}

void Storage::DeleteOldVersions(int keepExtra) {
    SaveWriter::Notes notes;
    DeleteOldVersions(keepExtra, notes);
    LogNotes(notes);
}

void Storage::DeleteOldVersions(int keepExtra, SaveWriter::Notes& notes) {
    if (!_folder) return;
    std::vector<std::string> files = ListSaveFiles(*_folder, notes);
    // Signed on purpose: 16 files with keepExtra 0 give 2, so the two at the front, the oldest,
    // are deleted. 3 files give -11 and the loop does not run; an unsigned count would wrap to a
    // huge number.
    std::ptrdiff_t surplus = static_cast<std::ptrdiff_t>(files.size()) - OldVersionCount - keepExtra;
    for (std::ptrdiff_t i = 0; i < surplus; ++i) {
        FileStatus status = _fileSystem.Delete(files[static_cast<std::size_t>(i)]);
        if (!status)
            notes.emplace_back(engine::LogType::Warning,
                               "Unable to delete dictionary at " + files[static_cast<std::size_t>(i)] + ": " + status.Message);
    }
}

// Writes any dictionary to any path, without bookkeeping or rotation. A null dictionary or an
// empty path returns false with the error text left empty.
bool Storage::SaveDictionary(const StorageMapPtr& dictionary, const std::string& path, std::string& error) {
    error.clear();
    if (!dictionary || path.empty()) return false;
    StorageWriter writer;
    try {
        writer.SerializeObject(StorageValue(dictionary));
    } catch (const CaughtException& failure) {
        error = std::string(failure.what()) + ": " + failure.CauseMessage();
        return false;
    }
    SaveWriter::Notes notes;
    bool written = WriteFileSteps(path, writer.Data(), error, notes);
    LogNotes(notes);
    return written;
}

// Shared by SaveDictionary and WritePrepared. It may run on the save worker, so it reads nothing
// from the tree, reports through the error text and the notes, and sets only the atomic warning.
bool Storage::WriteFileSteps(const std::string& path, std::span<const std::uint8_t> bytes, std::string& error,
                             SaveWriter::Notes& notes) {
    error.clear();
    if (path.empty()) return false;
    std::string folder(FileSystem::FolderName(path));
    if (!folder.empty()) {
        FileStatus created = _fileSystem.CreateFolder(folder);
        if (!created) {
            if (created.Error == FileError::DiskFull)
                _warning = kor::StorageWarning::DiskFull;
            else if (created.Error == FileError::AccessRefused)
                _warning = kor::StorageWarning::CreateDirectoryUnauthorizedException;
            error = created.Message;
            return false;
        }
    }

    // Write and flush a temporary file, then rename it over the target: at every moment the target
    // is either the complete old file or the complete new one.
    std::string temporary = FileSystem::Combine(folder, std::string(TemporaryPrefix) + std::string(FileSystem::FileName(path)));
    std::unique_ptr<engine::File> file;
    FileStatus status = _fileSystem.OpenWrite(temporary, file);
    if (status) {
        status = file->Write(bytes);
        if (status) status = file->Flush();
        // Closed even when the write or flush failed, and before the rename. A close error counts
        // only if nothing failed earlier, so the first cause is the one reported.
        FileStatus closed = file->Close();
        if (status) status = closed;
    }
    if (status) status = _fileSystem.Move(temporary, path);
    if (!status) {
        NoteFailure(status);
        error = status.Message;
        // A partial temporary file would keep the space a full disk needs, and it is never loaded.
        if (_fileSystem.FileExists(temporary)) _fileSystem.Delete(temporary);
        return false;
    }
    FileStatus synced = _fileSystem.SyncFolder(folder.empty() ? std::string(".") : folder);
    // The new file is already in place at this point, so a failed sync is only a warning and the
    // write still counts as done.
    if (!synced) notes.emplace_back(engine::LogType::Warning, "Unable to sync the save folder: " + synced.Message);
    return true;
}

// Every failure ends in null, which is what lets Load go on to the next older file. A null root
// gives null without a log entry of its own.
StorageMapPtr Storage::LoadDictionary(const std::string& path) {
    if (path.empty() || !_fileSystem.FileExists(path)) return nullptr;
    std::vector<std::uint8_t> bytes;
    FileStatus status = _fileSystem.ReadFile(path, bytes);
    if (!status) {
        engine::Log::Error("Unable to load dictionary to " + path + ": " + status.Message);
        return nullptr;
    }
    try {
        StorageValue root = StorageReader::Decode(bytes);
        if (root.IsNull()) return nullptr;
        if (const StorageMapPtr* dictionary = root.TryGet<StorageMapPtr>()) return *dictionary;
        engine::Log::Error("Unable to load dictionary to " + path + ": the root is a " + root.KindName() +
                           ", not a dictionary.");
    } catch (const std::exception& failure) {
        engine::Log::Error("Unable to load dictionary to " + path + ": " + failure.what());
    }
    return nullptr;
}

std::vector<std::uint8_t> Storage::Encode(const StorageMapPtr& dictionary) {
    return StorageWriter::Encode(StorageValue(dictionary));
}

// Unlike LoadDictionary, a bad root is thrown to the caller and not logged, while null still
// stands for a stored null root. Callers need to handle both.
StorageMapPtr Storage::Decode(std::span<const std::uint8_t> bytes) {
    StorageValue root = StorageReader::Decode(bytes);
    if (root.IsNull()) return nullptr;
    if (const StorageMapPtr* dictionary = root.TryGet<StorageMapPtr>()) return *dictionary;
    throw StorageFormatException(std::string("The root is a ") + root.KindName() + ", not a dictionary.");
}

// A new writer for each call keeps the texts independent, so each can be decoded alone.
std::string Storage::DictToString(const StorageMapPtr& dictionary) {
    StorageWriter writer;
    writer.SerializeObject(StorageValue(dictionary));
    return Base64::Encode(writer.Data());
}

// Base64 is checked first, so the reader never sees partly decoded bytes. Errors from Decode pass
// through unchanged.
StorageMapPtr Storage::StringToDict(std::string_view text) {
    std::vector<std::uint8_t> bytes;
    if (!Base64::TryDecode(text, bytes)) throw StorageFormatException("The save text is not valid Base64.");
    return Decode(bytes);
}

}  // namespace kor
