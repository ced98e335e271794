/*
 * Runs one HTTP POST through a libcurl easy handle made for that call alone, so calls share
 * nothing but the function table from CurlLibrary::Get. Post sets every option first, then blocks
 * while libcurl calls OnBody with pieces of the answer and OnProgress to learn whether to stop.
 * Each failure comes back as text in Error with Status left at 0.
 */
#include "engine/net/BlockingHttp.h"

#include "engine/net/CurlLibrary.h"

namespace engine {
namespace {

// Runs once per piece of the body, hence the append. Returning any count other than the bytes
// given makes libcurl abort the transfer.
size_t OnBody(char* data, size_t size, size_t count, void* target) {
    static_cast<std::string*>(target)->append(data, size * count);
    return size * count;
}

// A non-zero return aborts the transfer. A null flag gives 0, so such a transfer cannot be
// cancelled.
int OnProgress(void* cancel, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    const auto* flag = static_cast<const std::atomic<bool>*>(cancel);
    return flag != nullptr && flag->load() ? 1 : 0;
}

}  // namespace

BlockingHttpResult BlockingHttp::Post(const std::string& url, const std::string& body, const std::string& contentType,
                                      const std::vector<Header>& headers, std::chrono::milliseconds timeout,
                                      const std::atomic<bool>* cancel) {
    BlockingHttpResult result;
    const CurlLibrary* library = CurlLibrary::Get();
    if (library == nullptr) {
        result.Error = "libcurl is not available";
        return result;
    }
    const CurlLibrary& curl = *library;
    CURL* easy = curl.easy_init();
    if (easy == nullptr) {
        result.Error = "libcurl could not start a transfer";
        return result;
    }
    char error[CURL_ERROR_SIZE] = {};
    curl_slist* list = nullptr;
    list = curl.slist_append(list, ("Content-Type: " + contentType).c_str());
    // A header name without a value removes that header, so libcurl does not hold back larger
    // bodies waiting for a "100 Continue".
    list = curl.slist_append(list, "Expect:");
    for (const auto& [name, value] : headers) list = curl.slist_append(list, (name + ": " + value).c_str());
    bool ok = true;
    // The first refusal skips all later options. The value goes through C varargs, so its type
    // must be exactly what the option expects: 1L, not 1.
    auto set = [&](CURLoption option, auto value) { ok = ok && curl.easy_setopt(easy, option, value) == CURLE_OK; };
    set(CURLOPT_URL, url.c_str());
    set(CURLOPT_NOSIGNAL, 1L);
    set(CURLOPT_ERRORBUFFER, error);
    set(CURLOPT_PROTOCOLS_STR, "http,https");
    set(CURLOPT_SSL_VERIFYPEER, 1L);
    set(CURLOPT_SSL_VERIFYHOST, 2L);
    set(CURLOPT_TIMEOUT_MS, static_cast<long>(timeout.count()));
    set(CURLOPT_POST, 1L);
    set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
    set(CURLOPT_POSTFIELDS, body.data());
    set(CURLOPT_HTTPHEADER, list);
    set(CURLOPT_WRITEFUNCTION, &OnBody);
    set(CURLOPT_WRITEDATA, &result.Body);
    set(CURLOPT_NOPROGRESS, 0L);
    set(CURLOPT_XFERINFOFUNCTION, &OnProgress);
    set(CURLOPT_XFERINFODATA, const_cast<std::atomic<bool>*>(cancel));
    if (!ok) {
        result.Error = "libcurl refused an option";
    } else {
        // Success here means an answer arrived, whatever its status: a 404 gives Status 404 and an
        // empty Error.
        const CURLcode code = curl.easy_perform(easy);
        if (code == CURLE_OK) {
            long status = 0;
            curl.easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
            result.Status = static_cast<int>(status);
        } else {
            // libcurl may leave the buffer empty, so the code's general text stands in.
            result.Error = error[0] != '\0' ? error : curl.easy_strerror(code);
            // Drops the part of the body received before the failure.
            result.Body.clear();
        }
    }
    // The handle only points to the header list, so the list must live until the transfer is over.
    curl.slist_free_all(list);
    curl.easy_cleanup(easy);
    return result;
}

}  // namespace engine
