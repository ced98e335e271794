/*
 * Starts an HTTPS server on a loopback port with a certificate made in memory, then fetches one
 * page from it through HttpClient to see when the client accepts that server. The fixture runs the
 * server on its own thread and writes the certificate to a PEM file; the tests differ in whether
 * the client gets that file and in the host name they call. A request is waited for by draining
 * the main-thread queue, and its result is read only after that.
 */
#include <gtest/gtest.h>
#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "engine/net/HttpClient.h"
#include "engine/net/HttpRequest.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/testing/HangLimit.h"

namespace {

using namespace std::chrono_literals;
using engine::HttpClient;
using engine::HttpRequest;
using engine::HttpResult;

// False means the deadline passed first, so a stuck request fails the caller's ASSERT_TRUE instead
// of hanging the run.
bool DrainUntilDone(const engine::HttpRequestPtr& request) {
    const engine::testing::HangDeadline deadline;
    while (!request->IsDone()) {
        if (deadline.Passed()) return false;
        engine::MainThreadQueue::Drain();
        std::this_thread::yield();
    }
    return true;
}

// A certificate for 127.0.0.1 signed by its own key: trusted by nobody unless given as the CA file.
struct SelfSignedCertificate {
    EVP_PKEY* key = EVP_EC_gen("P-256");
    X509* certificate = X509_new();

    SelfSignedCertificate() {
        // The version field counts from zero: 2 means X.509 v3, which the extensions below need.
        X509_set_version(certificate, 2);
        ASN1_INTEGER_set(X509_get_serialNumber(certificate), 1);
        // Valid from a minute ago, so a handshake right after its making does not come too early.
        X509_gmtime_adj(X509_getm_notBefore(certificate), -60);
        X509_gmtime_adj(X509_getm_notAfter(certificate), 3600);
        X509_set_pubkey(certificate, key);
        X509_NAME* name = X509_get_subject_name(certificate);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
        X509_set_issuer_name(certificate, name);
        X509V3_CTX context;
        X509V3_set_ctx_nodb(&context);
        X509V3_set_ctx(&context, certificate, certificate, nullptr, nullptr, 0);
        // The URL holds an IP address, so the host check needs an IP entry among the alternative
        // names; CA:TRUE marks the certificate as one that may issue, here itself.
        for (auto [nid, value] : {std::pair{NID_subject_alt_name, "IP:127.0.0.1"}, std::pair{NID_basic_constraints, "critical,CA:TRUE"}}) {
            X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value);
            // Adds a copy, so the local extension still has to be freed.
            X509_add_ext(certificate, extension, -1);
            X509_EXTENSION_free(extension);
        }
        // Comes last because the signature covers the fields and extensions set above.
        X509_sign(certificate, key, EVP_sha256());
    }
    ~SelfSignedCertificate() {
        X509_free(certificate);
        EVP_PKEY_free(key);
    }

    void WritePem(const std::string& path) const {
        FILE* file = std::fopen(path.c_str(), "w");
        ASSERT_NE(file, nullptr);
        PEM_write_X509(file, certificate);
        std::fclose(file);
    }
};

class HttpClientTlsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::MainThreadQueue::SetMainThread();
        _server = std::make_unique<httplib::SSLServer>(_certificate.certificate, _certificate.key);
        ASSERT_TRUE(_server->is_valid());
        _server->Get("/time.html", [](const httplib::Request&, httplib::Response& response) {
            response.set_content("secure", "text/plain");
        });
        // Bound before the thread starts, so the port is known by the time a URL is built.
        _port = _server->bind_to_any_port("127.0.0.1");
        ASSERT_GT(_port, 0);
        _thread = std::thread([this] { _server->listen_after_bind(); });
        // Stopping a server that has not begun to listen yet would leave it listening for good.
        while (!_server->is_running()) std::this_thread::yield();
        _caFile = (std::filesystem::temp_directory_path() / ("kor5-ca-" + std::to_string(::getpid()) + ".pem")).string();
        _certificate.WritePem(_caFile);
    }

    void TearDown() override {
        _server->stop();
        // Not joinable when an ASSERT ended SetUp before the thread was made; TearDown runs even
        // then.
        if (_thread.joinable()) _thread.join();
        engine::MainThreadQueue::Drain();
        std::filesystem::remove(_caFile);
    }

    std::string Url() const { return "https://127.0.0.1:" + std::to_string(_port) + "/time.html"; }

    // Declared before the server, so it is destroyed after it.
    SelfSignedCertificate _certificate;
    std::unique_ptr<httplib::SSLServer> _server;
    std::thread _thread;
    int _port = 0;
    std::string _caFile;
};

TEST_F(HttpClientTlsTest, UntrustedCertificateIsRefused) {
    HttpClient client;
    auto request = client.Send(HttpRequest::Get(Url()));
    ASSERT_TRUE(DrainUntilDone(request));
    EXPECT_EQ(request->Result(), HttpResult::NetworkError);
    EXPECT_EQ(request->Text(), "");
    // The result alone does not tell the cause; the text must blame the certificate.
    EXPECT_NE(request->Error().find("certificate"), std::string::npos) << request->Error();
}

TEST_F(HttpClientTlsTest, CertificateFromTheCaFileIsTrusted) {
    HttpClient client(engine::HttpClientOptions{_caFile});
    auto request = client.Send(HttpRequest::Get(Url()));
    ASSERT_TRUE(DrainUntilDone(request));
    EXPECT_EQ(request->Result(), HttpResult::Success) << request->Error();
    EXPECT_EQ(request->Text(), "secure");
}

TEST_F(HttpClientTlsTest, HostNameMustMatchTheCertificate) {
    // Same server and trusted certificate, but reached as "localhost", which the certificate does not name.
    HttpClient client(engine::HttpClientOptions{_caFile});
    auto request = client.Send(HttpRequest::Get("https://localhost:" + std::to_string(_port) + "/time.html"));
    ASSERT_TRUE(DrainUntilDone(request));
    EXPECT_EQ(request->Result(), HttpResult::NetworkError);
    // Keeps the test from passing on another network failure, such as localhost resolving to an
    // address the server is not bound to.
    EXPECT_NE(request->Error().find("name"), std::string::npos) << "refused for the name: " << request->Error();
}

}  // namespace
