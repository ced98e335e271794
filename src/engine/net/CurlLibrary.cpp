/*
 * Fills a table of libcurl function pointers and sets up the library's global state, once per
 * process. Get is the way in: its static local runs Load on the first call, and later calls return
 * the same pointer. A failed load is stored as nullptr in the same way, so it is not tried again
 * and callers must check the pointer each time. Binding comes before the global set-up because the
 * set-up is itself called through the table.
 */
#include "engine/net/CurlLibrary.h"

#include <memory>

#include "engine/core/Log.h"
#include "engine/platform/SharedLibrary.h"

namespace engine {

namespace {

std::unique_ptr<CurlLibrary> Load() {
    // "libcurl.so.4" is the name a runtime install provides; the plain name usually comes with
    // development packages.
    std::unique_ptr<CurlLibrary> curl =
        OpenFunctionTable<CurlLibrary>({"libcurl.so.4", "libcurl.so"}, "HttpClient: libcurl",
                                       [](SymbolBinder& bind, CurlLibrary& table) {
                                           // Each pointer takes its type from the curl header,
                                           // while the symbol is looked up by its text. The two
                                           // must name the same function, as the compiler cannot
                                           // notice a mismatch. A function added to the table
                                           // needs a line here too, or its pointer stays null.
                                           bind(table.global_init, "curl_global_init");
                                           bind(table.easy_init, "curl_easy_init");
                                           bind(table.easy_setopt, "curl_easy_setopt");
                                           bind(table.easy_perform, "curl_easy_perform");
                                           bind(table.easy_getinfo, "curl_easy_getinfo");
                                           bind(table.easy_cleanup, "curl_easy_cleanup");
                                           bind(table.easy_strerror, "curl_easy_strerror");
                                           bind(table.slist_append, "curl_slist_append");
                                           bind(table.slist_free_all, "curl_slist_free_all");
                                           bind(table.mime_init, "curl_mime_init");
                                           bind(table.mime_addpart, "curl_mime_addpart");
                                           bind(table.mime_name, "curl_mime_name");
                                           bind(table.mime_data, "curl_mime_data");
                                           bind(table.mime_filename, "curl_mime_filename");
                                           bind(table.mime_type, "curl_mime_type");
                                           bind(table.mime_free, "curl_mime_free");
                                           bind(table.multi_init, "curl_multi_init");
                                           bind(table.multi_add_handle, "curl_multi_add_handle");
                                           bind(table.multi_remove_handle, "curl_multi_remove_handle");
                                           bind(table.multi_perform, "curl_multi_perform");
                                           bind(table.multi_poll, "curl_multi_poll");
                                           // Unlike the other multi functions, this one may be
                                           // called from another thread while a poll is waiting.
                                           bind(table.multi_wakeup, "curl_multi_wakeup");
                                           bind(table.multi_info_read, "curl_multi_info_read");
                                           bind(table.multi_cleanup, "curl_multi_cleanup");
                                       });
    // Must come before the set-up below, which calls through the table.
    if (!curl) return nullptr;
    // libcurl's global state is set up once per process and kept until exit: cleaning it up while
    // another client may still exist is not safe.
    if (curl->global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
        Log::Error("HttpClient: libcurl could not be initialised");
        // The filled table is dropped here, so callers never get functions whose global state is
        // not set up.
        return nullptr;
    }
    return curl;
}

}  // namespace

const CurlLibrary* CurlLibrary::Get() {
    // Never destroyed: HTTP clients owned by other statics (the trusted clock's, for one) are torn
    // down at exit after any function-local static made later, and still call curl then.
    static const CurlLibrary* const curl = Load().release();
    // May be null; the table is shared by all threads and const, so nobody changes it after
    // loading.
    return curl;
}

}  // namespace engine
