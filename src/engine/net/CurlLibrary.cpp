#include "engine/net/CurlLibrary.h"

#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/SharedLibrary.h"

namespace engine {

namespace {

std::unique_ptr<CurlLibrary> Load() {
    std::string error;
    const std::unique_ptr<SharedLibrary> library = SharedLibrary::Open({"libcurl.so.4", "libcurl.so"}, &error);
    if (!library) {
        Log::Error("HttpClient: libcurl cannot be loaded (" + error + ")");
        return nullptr;
    }
    auto curl = std::make_unique<CurlLibrary>();
    bool ok = true;
    auto bind = [&](auto& function, const char* name) {
        if (library->Bind(function, name)) return;
        Log::Error(std::string("HttpClient: libcurl has no ") + name);
        ok = false;
    };
    bind(curl->global_init, "curl_global_init");
    bind(curl->easy_init, "curl_easy_init");
    bind(curl->easy_setopt, "curl_easy_setopt");
    bind(curl->easy_getinfo, "curl_easy_getinfo");
    bind(curl->easy_cleanup, "curl_easy_cleanup");
    bind(curl->easy_strerror, "curl_easy_strerror");
    bind(curl->slist_append, "curl_slist_append");
    bind(curl->slist_free_all, "curl_slist_free_all");
    bind(curl->mime_init, "curl_mime_init");
    bind(curl->mime_addpart, "curl_mime_addpart");
    bind(curl->mime_name, "curl_mime_name");
    bind(curl->mime_data, "curl_mime_data");
    bind(curl->mime_filename, "curl_mime_filename");
    bind(curl->mime_type, "curl_mime_type");
    bind(curl->mime_free, "curl_mime_free");
    bind(curl->multi_init, "curl_multi_init");
    bind(curl->multi_add_handle, "curl_multi_add_handle");
    bind(curl->multi_remove_handle, "curl_multi_remove_handle");
    bind(curl->multi_perform, "curl_multi_perform");
    bind(curl->multi_poll, "curl_multi_poll");
    bind(curl->multi_wakeup, "curl_multi_wakeup");
    bind(curl->multi_info_read, "curl_multi_info_read");
    bind(curl->multi_cleanup, "curl_multi_cleanup");
    if (!ok) return nullptr;
    // libcurl's global state is set up once per process and kept until exit: cleaning it up while
    // another client may still exist is not safe.
    if (curl->global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
        Log::Error("HttpClient: libcurl could not be initialised");
        return nullptr;
    }
    return curl;
}

}  // namespace

const CurlLibrary* CurlLibrary::Get() {
    // The library stays mapped (SharedLibrary is never closed), so its functions outlive the handle.
    static const std::unique_ptr<CurlLibrary> curl = Load();
    return curl.get();
}

}  // namespace engine
