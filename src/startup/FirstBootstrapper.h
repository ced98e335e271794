// The first scene's only component: keeps the screen awake, attaches the exception reporter and asks
// the loader for the welcome scene. The first scene is among the scenes that switch unloads.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/net/HttpClient.h"
#include "foundation/application/ExceptionReporter.h"

namespace kor {

class FirstBootstrapper final : public engine::Component {
public:
    // The client is lent to the welcome request's model; not owned.
    explicit FirstBootstrapper(engine::HttpClient* httpClient) : _httpClient(httpClient) {}

    // Scene-side reference.
    void SetExceptionReporter(ExceptionReporter* exceptionReporter) { _exceptionReporter = exceptionReporter; }

protected:
    void Start() override;

private:
    engine::HttpClient* _httpClient;  // not owned
    engine::Handle<ExceptionReporter> _exceptionReporter;
};

}  // namespace kor
