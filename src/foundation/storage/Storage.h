// The engine behind every save: one folder, one root dictionary in memory, loaded at construction
// from the newest readable save file and written back on request into daily generations
// ("Data1", "Data2", ...; "Data" alone is generation 0), of which the 14 newest are kept.
//
// A save never endangers the previous file: the tree is written to "tmp_" + name, flushed to the
// disk, renamed over the target in one step and the folder is synced; only then are surplus old
// generations deleted. A leftover "tmp_" file is never loaded. Failures are logged and never reach
// the caller; a full disk (ENOSPC) or a refused folder is recorded in StorageWarning.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/platform/FileSystem.h"
#include "foundation/storage/SaveWriter.h"
#include "foundation/values/DateTime.h"
#include "foundation/storage/StorageMap.h"
#include "foundation/storage/StorageWarning.h"

namespace kor {

class Storage {
public:
    static constexpr std::string_view DataFilename = "Data";
    static constexpr std::string_view TemporaryPrefix = "tmp_";
    static constexpr std::string_view UnreadablePrefix = "Unreadable_";
    static constexpr int OldVersionCount = 14;
    static constexpr std::int64_t TimestampGranularity = 864000000000;  // one day in ticks
    static constexpr std::string_view CreationTimestampKey = "~Creation~";
    static constexpr std::string_view UpdateTimestampKey = "~Update~";
    static constexpr std::string_view VersionKey = "~Version~";

    // The device's clock (not the trusted clock): it only dates the save generations. Unless one is
    // given, engine::SystemClock's UTC now.
    using DeviceClock = std::function<DateTime()>;
    static DateTime SystemUtcNow();

    // Without a folder nothing is ever read or written. The file system must outlive the storage.
    explicit Storage(std::optional<std::string> folder, engine::FileSystem& fileSystem = engine::FileSystem::Real(),
                     DeviceClock deviceClock = {});

    const std::optional<std::string>& Folder() const { return _folder; }
    const StorageMapPtr& Root() const { return _root; }
    kor::StorageWarning StorageWarning() const { return _warning.load(); }

    // The root's sub-dictionary under the key, created when missing or when the key holds a value of
    // another kind (an empty key gives a new dictionary that is stored nowhere).
    StorageMapPtr GetDictionary(std::string_view key);

    // Replaces the root by the newest readable file's tree (older generations are tried in turn),
    // or by an empty dictionary. Deletes no file; when there are save files but none can be read,
    // each is renamed to UnreadablePrefix + its name (never over an existing file) and the folder
    // is logged, so that the new game's saves cannot overwrite them.
    void Load();
    // Writes the root into the current generation's file. True when the file was written.
    bool Save();

    // The two halves of Save, for a save written on another thread. PrepareSave (the thread that
    // owns the tree) updates the bookkeeping and encodes the root into the job's bytes; false when
    // there is no folder or the tree cannot be encoded (logged). WritePrepared runs the file steps
    // (folder, temporary file, flush, rename, folder sync, rotation) and touches neither the tree nor
    // the log, so it may run on a worker while the tree changes; one call at a time.
    bool PrepareSave(SaveWriter::Job& job);
    SaveWriter::Outcome WritePrepared(const SaveWriter::Job& job);
    // Logs a write's notes (the thread that owns the log's receivers).
    static void LogNotes(const SaveWriter::Notes& notes);

    // Paths of the folder's save files, oldest generation first.
    std::vector<std::string> ListSaveFiles(const std::string& folder);
    // The generation a save file's name stands for (0 for "Data" and for names that do not parse).
    static std::int64_t GenerationOf(std::string_view fileName, std::string* parseError = nullptr);
    // Updates the bookkeeping entries and returns the file to write and whether it starts a new generation.
    std::pair<std::string, bool> FindSaveFile();
    // Deletes the oldest generations so that OldVersionCount + keepExtra remain.
    void DeleteOldVersions(int keepExtra);
    // The temporary-file write; false with `error` set on failure.
    bool SaveDictionary(const StorageMapPtr& dictionary, const std::string& path, std::string& error);
    // One file's tree, or null when it is missing, unreadable or holds no dictionary.
    StorageMapPtr LoadDictionary(const std::string& path);

    // The save text: Base64 of the dictionary in the save format (fresh string table each).
    static std::string DictToString(const StorageMapPtr& dictionary);
    // Null for a text holding a null root; StorageFormatException for bad Base64, a bad stream or a
    // root that is neither a dictionary nor null.
    static StorageMapPtr StringToDict(std::string_view text);
    // The same for the bytes of a file.
    static std::vector<std::uint8_t> Encode(const StorageMapPtr& dictionary);
    static StorageMapPtr Decode(std::span<const std::uint8_t> bytes);

private:
    std::int64_t NowTicks() const;
    void SetAsideUnreadable(const std::vector<std::string>& files);
    void NoteFailure(const engine::FileStatus& status);
    std::vector<std::string> ListSaveFiles(const std::string& folder, SaveWriter::Notes& notes);
    void DeleteOldVersions(int keepExtra, SaveWriter::Notes& notes);
    bool WriteFileSteps(const std::string& path, std::span<const std::uint8_t> bytes, std::string& error,
                        SaveWriter::Notes& notes);

    std::optional<std::string> _folder;
    engine::FileSystem& _fileSystem;
    DeviceClock _deviceClock;
    StorageMapPtr _root;
    // Set by the file steps, which may run on the save worker.
    std::atomic<kor::StorageWarning> _warning{kor::StorageWarning::None};
};

}  // namespace kor
