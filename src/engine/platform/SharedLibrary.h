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

#include "engine/core/Log.h"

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

// Binds the function pointers of one table from an opened library, logging each function the library
// lacks under `owner` (for example "HttpClient: libcurl").
class SymbolBinder {
public:
    SymbolBinder(const SharedLibrary& library, std::string owner) : _library(library), _owner(std::move(owner)) {}

    template <typename Function>
    void operator()(Function*& function, const char* name) {
        if (_library.Bind(function, name)) return;
        Log::Error(_owner + " has no " + name);
        _allBound = false;
    }
    bool AllBound() const { return _allBound; }

private:
    const SharedLibrary& _library;  // non-owning: the binder lives only while the table is bound
    std::string _owner;
    bool _allBound = true;
};

// Opens the first of `names` that loads and fills a new `Table` with `bindAll(binder, table)`; nullptr
// (logged under `owner`) when no name loads or a function is missing. Callers keep the table for the
// rest of the process and never destroy it: threads and objects that are themselves torn down at exit
// (a client held by another static, a worker still stopping) call through it until the very end, and
// the library it points into stays mapped anyway.
template <typename Table, typename BindAll>
std::unique_ptr<Table> OpenFunctionTable(std::initializer_list<const char*> names, const std::string& owner, BindAll bindAll) {
    std::string error;
    const std::unique_ptr<SharedLibrary> library = SharedLibrary::Open(names, &error);
    if (!library) {
        Log::Error(owner + " cannot be loaded (" + error + ")");
        return nullptr;
    }
    auto table = std::make_unique<Table>();
    SymbolBinder binder(*library, owner);
    bindAll(binder, *table);
    if (!binder.AllBound()) return nullptr;
    return table;
}

}  // namespace engine
