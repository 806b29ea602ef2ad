#pragma once
// Script files loaded as Python modules, again when they change, and calls of
// a module's functions. Python failures come back as a logged Err; the Catch
// twins also turn anything else thrown into one. Interpreter lock held.
#include <string>

#include <boost/python/object.hpp>
#include <boost/python/tuple.hpp>

namespace Dravenco::Python {

namespace bp = boost::python;

// Loads the file as the module of that name (running it again in the module
// when the name is already loaded). Name and path reach the loader as Python
// objects, so no character of either can change what runs.
bp::object LoadModule(const std::wstring& name, const std::wstring& path);

// The loaded module of that name, else LoadModule.
bp::object LoadModuleIfNotYet(const std::wstring& name, const std::wstring& path);
bp::object LoadModuleIfNotYetCatch(const std::wstring& name, const std::wstring& path);

// As LoadModuleIfNotYet, but loads again when the file's write time differs
// from the one at its last load.
bp::object ReloadModuleIfNewer(const std::wstring& name, const std::wstring& path);
bp::object ReloadModuleIfNewerCatch(const std::wstring& name, const std::wstring& path);

bp::object CallModFunArgs(const bp::object& module, const std::wstring& function, const bp::tuple& args);
bp::object CallModFunArgsCatch(const bp::object& module, const std::wstring& function, const bp::tuple& args);

}  // namespace Dravenco::Python
