#include "foundation/storage/SaveWriter.h"

namespace kor {

SaveWriter::SaveWriter(WriteFunction write) : _write(std::move(write)) {}

SaveWriter::~SaveWriter() {
    {
        std::lock_guard lock(_mutex);
        _stopping = true;
    }
    _wake.notify_all();
    if (_thread.joinable()) _thread.join();
}

void SaveWriter::Enqueue(Job job) {
    {
        std::lock_guard lock(_mutex);
        // Only the last waiting job can be replaced: the one being written is already gone from the
        // queue, and a waiting job for another path stays in front of the new one.
        if (!_queue.empty() && _queue.back().Path == job.Path)
            _queue.back() = std::move(job);
        else
            _queue.push_back(std::move(job));
        if (!_thread.joinable()) _thread = std::thread([this] { Run(); });
    }
    _wake.notify_one();
}

void SaveWriter::WaitIdle() {
    std::unique_lock lock(_mutex);
    _idle.wait(lock, [this] { return _queue.empty() && !_busy; });
}

std::vector<SaveWriter::Outcome> SaveWriter::TakeFinished() {
    std::lock_guard lock(_mutex);
    return std::exchange(_finished, {});
}

std::size_t SaveWriter::Pending() const {
    std::lock_guard lock(_mutex);
    return _queue.size() + (_busy ? 1 : 0) + _finished.size();
}

void SaveWriter::Run() {
    std::unique_lock lock(_mutex);
    for (;;) {
        _wake.wait(lock, [this] { return _stopping || !_queue.empty(); });
        if (_queue.empty()) return;  // stopping, and everything was written
        Job job = std::move(_queue.front());
        _queue.pop_front();
        _busy = true;
        lock.unlock();
        Outcome outcome;
        try {
            outcome = _write(job);
        } catch (const std::exception& failure) {
            outcome.Written = false;
            outcome.LogLines.emplace_back(engine::LogType::Error, std::string("The save write failed: ") + failure.what());
        }
        outcome.Id = job.Id;
        outcome.Path = job.Path;
        lock.lock();
        _finished.push_back(std::move(outcome));
        _busy = false;
        if (_queue.empty()) _idle.notify_all();
    }
}

}  // namespace kor
