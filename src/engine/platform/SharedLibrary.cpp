#include "engine/platform/SharedLibrary.h"

#include <dlfcn.h>

namespace engine {

std::unique_ptr<SharedLibrary> SharedLibrary::Open(std::initializer_list<const char*> names, std::string* error) {
    for (const char* name : names) {
        // Symbols bound when first called, and kept to this library: nothing else resolves through it.
        if (void* handle = dlopen(name, RTLD_LAZY | RTLD_LOCAL)) return std::unique_ptr<SharedLibrary>(new SharedLibrary(handle, name));
        if (error != nullptr) {
            const char* reason = dlerror();
            *error = reason != nullptr ? reason : std::string("cannot open ") + name;
        }
    }
    return nullptr;
}

void* SharedLibrary::Symbol(const char* name) const { return dlsym(_handle, name); }

}  // namespace engine
