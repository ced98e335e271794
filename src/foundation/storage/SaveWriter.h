// The worker thread behind background saves: the main thread hands it finished save files (the path
// and the encoded bytes with the long texts they leave out, never the live tree) and it runs the
// file steps of each in the order they were handed over. While one file is being written, a newer file for the same path replaces the one
// still waiting for that path (the newest state wins; nothing is reordered). A file for another path
// (a new generation) is queued behind it, so that no generation is skipped. Outcomes are collected
// for the main thread, which announces them (TakeFinished); the worker itself logs nothing.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "foundation/storage/StorageDeferredText.h"

namespace kor {

class SaveWriter {
public:
    struct Job {
        std::uint64_t Id = 0;
        std::string Path;
        std::vector<std::uint8_t> Bytes;
        // The long texts left out of Bytes, in the order of their offsets (StorageWriter::Splice).
        std::vector<StorageDeferredText> Texts;
    };
    // Log lines of a write, logged later by the main thread.
    using Notes = std::vector<std::pair<engine::LogType, std::string>>;
    struct Outcome {
        std::uint64_t Id = 0;
        std::string Path;
        bool Written = false;
        Notes LogLines;
    };
    // Runs on the worker, one job at a time.
    using WriteFunction = std::function<Outcome(const Job&)>;

    explicit SaveWriter(WriteFunction write);
    // Writes whatever is still queued, then joins the worker.
    ~SaveWriter();
    SaveWriter(const SaveWriter&) = delete;
    SaveWriter& operator=(const SaveWriter&) = delete;

    // Queues the job (or lets it replace the waiting job for the same path). The worker starts with
    // the first job.
    void Enqueue(Job job);
    // Blocks until every queued job was written (or failed).
    void WaitIdle();
    // The outcomes finished since the last call, oldest first.
    std::vector<Outcome> TakeFinished();
    // Jobs queued, being written, or finished and not yet taken.
    std::size_t Pending() const;

private:
    void Run();

    WriteFunction _write;
    mutable std::mutex _mutex;
    std::condition_variable _wake;
    std::condition_variable _idle;
    std::deque<Job> _queue;
    std::vector<Outcome> _finished;
    bool _busy = false;
    bool _stopping = false;
    std::thread _thread;
};

}  // namespace kor
