// The worker thread on which the publisher client turns a frozen save into an upload's request body
// (the Base64 of the save bytes and the JSON around it): for a save of megabytes that work took
// several milliseconds of the frame it was asked in. Jobs run one at a time in the order they were
// handed over, so two uploads asked for in one order are sent in that order; each result comes back
// on the main thread through the engine's main-thread queue. The worker touches no game state: a job
// owns everything it reads.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace kor {

class UploadWorker {
public:
    // Runs on the worker; its result is handed to the job's delivery on the main thread.
    using Work = std::function<std::string()>;
    using Delivery = std::function<void(std::string)>;

    UploadWorker() = default;
    // Drops the jobs not started, waits for the one under way and joins the worker; results not yet
    // delivered are dropped by their delivery's own checks.
    ~UploadWorker();
    UploadWorker(const UploadWorker&) = delete;
    UploadWorker& operator=(const UploadWorker&) = delete;

    // Safe from the main thread. The worker starts with the first job.
    void Run(Work work, Delivery delivery);

private:
    struct Job {
        Work work;
        Delivery delivery;
    };
    void Loop();

    std::mutex _mutex;
    std::condition_variable _wake;
    std::deque<Job> _queue;
    bool _stopping = false;
    std::thread _thread;
};

}  // namespace kor
