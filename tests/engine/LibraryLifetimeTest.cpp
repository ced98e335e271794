// The function tables of libraries opened at run time must outlive every user, including users that
// are statics themselves and are torn down at exit after the table was made.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <thread>

#include "engine/core/MainThreadQueue.h"
#include "engine/net/CurlLibrary.h"
#include "engine/net/HttpClient.h"
#include "engine/net/HttpRequest.h"
#include "engine/testing/HangLimit.h"

namespace {

// Constant-initialised like the trusted clock's state: destroyed after any function-local static that
// was made while the program ran.
std::unique_ptr<engine::HttpClient> exitClient;

// Runs in a child: a client held by a static, used once (its thread loads libcurl), then a normal
// exit. The sanitizer build reports a use after free in the exit teardown when the curl table is
// destroyed before the client; the child then ends with a failure status.
[[noreturn]] void UseClientHeldByStaticAndExit() {
    exitClient = std::make_unique<engine::HttpClient>();
    // Port 1 on loopback refuses at once: the request ends without any server.
    engine::HttpRequestPtr request = exitClient->Send(engine::HttpRequest::Get("http://127.0.0.1:1/"));
    const engine::testing::HangDeadline deadline;
    while (!request->IsDone() && !deadline.Passed()) {
        engine::MainThreadQueue::Drain();
        std::this_thread::yield();
    }
    std::exit(request->IsDone() ? 0 : 4);
}

TEST(LibraryLifetimeTest, AnHttpClientHeldByAStaticIsTornDownSafelyAtExit) {
    if (engine::CurlLibrary::Get() == nullptr) GTEST_SKIP() << "libcurl is not installed";
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) UseClientHeldByStaticAndExit();
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "the child died of signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
