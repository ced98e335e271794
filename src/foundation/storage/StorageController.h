// The process-wide entry point to the game's save: owns the one Storage on the folder "Storage" of
// the persistent data folder and hands out the five top-level views through which every persistent
// object reads and writes its state. Save lets every object write itself into the tree
// (SerializeEvent), writes the file, and then - only when the file was written - announces it
// (SerializedEvent). It also converts dictionaries to and from the save text and replaces the cloud
// part of the tree with a downloaded save, migrated before it takes the current root's place.
// Main thread only.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/platform/FileSystem.h"
#include "foundation/messaging/Event.h"
#include "foundation/storage/Storage.h"
#include "foundation/storage/StorageDictionary.h"
#include "foundation/storage/StorageWarning.h"

namespace kor {

class StorageController {
public:
    static constexpr std::string_view RootFolder = "Storage";
    static constexpr std::string_view CloudStorageRootKey = "CloudStorageRoot";
    static constexpr std::string_view GameRootKey = "GameRoot";
    static constexpr std::string_view ForeverRootKey = "ForeverRoot";
    static constexpr std::string_view DeviceRootKey = "DeviceRoot";
    static constexpr std::string_view PurchaseRootKey = "PurchaseRoot";

    using SerializeEventHandler = Callback<void()>;
    using SerializedEventHandler = Callback<void()>;

    // Opens the storage on `storagePath` (absent: nothing is read or written) with the given file
    // system and device clock, replacing any earlier one. Without a call, the first use of any member
    // opens StoragePath() on the real file system. Tests and tools call it; the file system must
    // outlive the controller's state.
    static void Initialize(std::optional<std::string> storagePath,
                           engine::FileSystem& fileSystem = engine::FileSystem::Real(),
                           Storage::DeviceClock deviceClock = {});
    // Drops the storage, the views and every event handler (tests).
    static void Shutdown();

    static const StorageDictionary& CloudStorageRoot();
    static const StorageDictionary& GameRoot();
    static const StorageDictionary& ForeverRoot();
    static const StorageDictionary& DeviceRoot();
    static const StorageDictionary& PurchaseRoot();

    // The persistent data folder joined with "Storage".
    static std::string StoragePath();
    static kor::StorageWarning StorageWarning();
    // The engine itself (for the bookkeeping entries and tools).
    static Storage& Engine();

    // Raised before the file is written; an error of a handler aborts the save and reaches the caller.
    static Event<void()>& SerializeEvent();
    // Raised after the file was written, never after a failed write. A background save raises it
    // on the main thread (DeliverFinishedSaves) once the file is on disk.
    static Event<void()>& SerializedEvent();

    // SerializeEvent, the file write (failures are logged and recorded in StorageWarning), then
    // SerializedEvent when the file was written. True when it was.
    // Background saves written before it are finished (and announced) first, so saves reach the
    // disk in order.
    // Saves never nest: a save (or background save) asked for while one runs - by one of its event
    // handlers - writes nothing itself and returns false; it marks a save to follow, which runs
    // (with all its events) as soon as the running one has ended, so the state the handler asked to
    // keep reaches the disk. The running call returns the outcome of its last save.
    static bool Save();
    // Writes the tree as it stands, without asking its objects to write themselves and without the
    // events: for a bookkeeping value set in the tree that must reach the disk with the state the
    // last save wrote (and not with changes made since). Earlier background saves are finished
    // first. True when the file was written.
    static bool WriteTreeAsItStands();
    // SerializeEvent and the encoding on this thread; the file steps on the save worker. A save
    // handed over while another is being written replaces the one still waiting for the same file.
    // SerializedEvent follows from DeliverFinishedSaves once the file is on disk. False when nothing
    // was handed over (no folder, or the tree could not be encoded); an error of a SerializeEvent
    // handler reaches the caller and hands nothing over.
    static bool SaveInBackground();
    // Logs the finished background saves and raises SerializedEvent once for each file that was
    // written (failed writes are logged and never announced). Called every frame by the autosave.
    static void DeliverFinishedSaves();
    // Waits until the worker has written everything handed to it, then delivers (before the process
    // may end, and in tests).
    static void WaitForSaves();
    // Background saves handed over and not yet delivered.
    static bool SavesPending();

    // The save text of a dictionary.
    static std::string StorageToString(const StorageDictionary& storage);
    static std::string StorageToString(const StorageMapPtr& dictionary);
    // Decodes a save text into a new dictionary that is not attached to the tree. Never fails: a bad
    // text gives an empty dictionary and a warning (with the text's length and the error, never the
    // text itself).
    static StorageDictionary StringToStorage(std::string_view text);

    // Replaces "CloudStorageRoot" by the save text's dictionary (an empty text gives an empty one)
    // after running the game migrations on its "GameRoot"; then rebuilds the views. A text that does
    // not decode, or a migration that fails, raises its error and leaves the current tree as it was.
    // Nothing is written to disk here.
    static void ReplaceGameRootFromString(std::string_view text);

    // The forever, device and game migrators over their roots, in that order.
    static void Migrate();
};

}  // namespace kor
