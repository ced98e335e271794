// A shared library opened at run time (dlopen) rather than linked: libraries that the first frame
// does not need (the HTTP transport, the sound mixer) and their own dependencies are then not loaded
// and relocated before the game shows anything. Owned by whoever opened it; closing it (the
// destructor) is left out on purpose, since threads and callbacks of the library may outlive any one
// user and libraries of this kind are not made to be unloaded: it stays mapped until the process ends.
#pragma once

#include <initializer_list>
#include <memory>
#include <string>
#include <utility>

namespace engine {

class SharedLibrary {
public:
    // Opens the first of the names (file names the dynamic linker searches for, or paths) that loads;
    // nullptr when none does, with the linker's reason for the last in `error` when given.
    static std::unique_ptr<SharedLibrary> Open(std::initializer_list<const char*> names, std::string* error = nullptr);

    const std::string& Name() const { return _name; }
    // The address of an exported symbol, or nullptr when the library has none by that name.
    void* Symbol(const char* name) const;

    // Sets `function` to the symbol of that name, as the function type it is declared with; false
    // when the symbol is missing.
    template <typename Function>
    bool Bind(Function*& function, const char* name) const {
        function = reinterpret_cast<Function*>(Symbol(name));
        return function != nullptr;
    }

private:
    SharedLibrary(void* handle, std::string name) : _handle(handle), _name(std::move(name)) {}

    void* _handle;  // the dynamic linker's handle; never closed (see above)
    std::string _name;
};

}  // namespace engine
