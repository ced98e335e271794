#include "publisher/UploadWorker.h"

#include <exception>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"

namespace kor {

UploadWorker::~UploadWorker() {
    {
        const std::lock_guard lock(_mutex);
        _stopping = true;
        _queue.clear();
    }
    _wake.notify_all();
    if (_thread.joinable()) _thread.join();
}

void UploadWorker::Run(Work work, Delivery delivery) {
    {
        const std::lock_guard lock(_mutex);
        _queue.push_back({std::move(work), std::move(delivery)});
        if (!_thread.joinable()) _thread = std::thread([this] { Loop(); });
    }
    _wake.notify_one();
}

void UploadWorker::Loop() {
    for (;;) {
        Job job;
        {
            std::unique_lock lock(_mutex);
            _wake.wait(lock, [this] { return _stopping || !_queue.empty(); });
            if (_stopping) return;
            job = std::move(_queue.front());
            _queue.pop_front();
        }
        // The delivery runs whatever the work did: the caller waits for an answer of every job. An
        // error of the work (out of memory for the body) gives an empty result, which the caller
        // treats as a failed request; it is logged on the main thread, not here.
        std::string result;
        std::string error;
        try {
            result = job.work();
        } catch (const std::exception& caught) {
            error = caught.what();
        }
        {
            // Going away: nobody is left to hear the result.
            const std::lock_guard lock(_mutex);
            if (_stopping) return;
        }
        engine::MainThreadQueue::Post(
            [delivery = std::move(job.delivery), result = std::move(result), error = std::move(error)]() mutable {
                if (!error.empty()) engine::Log::Error("An upload's request body could not be made: " + error);
                delivery(std::move(result));
            });
    }
}

}  // namespace kor
