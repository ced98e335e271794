// An operation that completes over several frames (scene load or unload, HTTP request, asset release).
// Routines wait for it; its state changes only on the main thread.
#pragma once

#include <functional>
#include <memory>
#include <vector>

namespace engine {

class AsyncOperation {
public:
    using CompletedHandler = std::function<void(AsyncOperation&)>;

    virtual ~AsyncOperation() = default;

    bool IsDone() const { return _done; }
    float Progress() const { return _progress; }

    // Scene loads stop at 0.9 until activation is allowed; other operations ignore the flag.
    bool AllowSceneActivation() const { return _allowSceneActivation; }
    void SetAllowSceneActivation(bool allow) { _allowSceneActivation = allow; }

    // Runs once on the main thread when the operation completes; at once when it is already done.
    void OnCompleted(CompletedHandler handler);

protected:
    void SetProgress(float progress) { _progress = progress; }
    // Marks the operation done (progress 1) and runs the completed handlers.
    void Complete();

private:
    bool _done = false;
    bool _allowSceneActivation = true;
    float _progress = 0.0f;
    std::vector<CompletedHandler> _completed;
};

using AsyncOperationPtr = std::shared_ptr<AsyncOperation>;

}  // namespace engine
