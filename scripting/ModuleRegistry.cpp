/*
 * Creates the embedded modules on demand and keeps the table of exporters that can create them. An
 * exporter calls ExportModuleIfNotYet, which asks the Manager for an earlier result, runs the
 * pre-initialisation, fills the module through InitModuleCatch, stores the outcome and publishes a
 * success with SetPythonNamespace. Exporters register during static initialisation, before the
 * interpreter is needed; InitPython is called when the first module is exported.
 */
#include "scripting/ModuleRegistry.h"

#include <cxxabi.h>

#include <boost/python.hpp>

#include "scripting/InterpreterCheck.h"
#include "scripting/PythonManager.h"
#include "scripting/PythonServices.h"
#include "scripting/ScriptLog.h"

namespace Dravenco::Python {
namespace {

// The error module cannot report its own failure as an Err.
bp::object Failure(const std::wstring& name, const std::wstring& text) {
    ErrorLine(text);
    return name == kErrorModuleName ? bp::object() : Error(text);
}

template <typename Work>
bp::object CaughtModule(const std::wstring& name, const std::wstring& text, Work work) {
    try {
        return work();
    } catch (abi::__forced_unwind&) {
        throw;
    } catch (...) {
        return Failure(name, text + CaughtReason());
    }
}

}  // namespace

std::map<std::wstring, Exporter>& ExporterRegistry() {
    // A static inside the function is built at first use, so registrations from other source files
    // work whatever order their static initialisers run in.
    static std::map<std::wstring, Exporter> registry;
    return registry;
}

int RegisterExporter(const std::wstring& key, Exporter exporter) {
    // A second registration under the same key replaces the first.
    ExporterRegistry().insert_or_assign(key, std::move(exporter));
    // The value has no meaning; it lets the call stand as the initialiser of a namespace-scope
    // constant.
    return 0;
}

bp::object ExportModuleIfNotYet(const std::wstring& name, const ModuleBody& body, const ModuleBody& preInit) {
    InitPython();
    Manager& manager = ManagerInstance();
    // True also for a module under way and for one that failed, so neither is started again.
    if (manager.ModuleHas(name)) return manager.ModuleGet(name);
    manager.ModuleSet(name, bp::object());  // under way: an export reached from preInit gets None
    if (preInit) preInit();
    bp::object module = InitModuleCatch(name, body);
    manager.ModuleSet(name, module);
    if (!GetError(module).first) SetPythonNamespace(name, module);
    return module;
}

bp::object InitModule(const std::wstring& name, const ModuleBody& body) {
    DP_CHECK_LOGGED(L"Error in DP::InitModule(): the Python interpreter has not been initialized yet!");
    BeginActivityLine(L"In DP::InitModuleCatch going to init C++ module " + name + L" ... ");
    // Made when the interpreter's table lacks it.
    PyObject* created = PyImport_AddModuleObject(bp::object(name).ptr());
    if (!created) {
        PyErr_Clear();
        return Failure(name, L"Error in DP::InitModule, the function Py_InitModule failed to init the module " + name);
    }
    // The interpreter's table owns the module and the pointer is borrowed; bp::borrowed adds a
    // reference for this object.
    bp::object module{bp::handle<>(bp::borrowed(created))};
    {
        // While this scope lives, the definitions in the body become attributes of the module. Its
        // destructor restores the previous scope, also when the body throws.
        const bp::scope within(module);
        body();
    }
    EndActivityLine(L"done.");
    return module;
}

bp::object InitModuleCatch(const std::wstring& name, const ModuleBody& body) {
    DP_CHECK_LOGGED(L"Error in DP::InitModuleCatch(): the Python interpreter has not been initialized yet!");
    return CaughtModule(name, L"Error in DP::InitModuleCatch to init the module " + name,
                        [&] { return InitModule(name, body); });
}

bp::object AddModuleCatch(const std::wstring& name, const ModuleBody& body) {
    DP_CHECK_LOGGED(L"Error in DP::AddModuleCatch(): the Python interpreter has not been initialized yet!");
    return CaughtModule(name, L"Error in DP::AddModuleCatch to init the module " + name, [&] {
        // The body comes first, so a module it creates under this name is the one found below.
        body();
        PyObject* module = PyImport_AddModuleObject(bp::object(name).ptr());
        if (!module) bp::throw_error_already_set();
        return bp::object(bp::handle<>(bp::borrowed(module)));
    });
}

void InitAllOfModOnDemand() {
    DP_CHECK_LOGGED(L"Error in DP::InitAllOfModOnDemand(): the Python interpreter has not been initialized yet!");
    // Runs in key order, not in order of dependence; a module needed earlier has to come from
    // another's preInit. The results are not looked at here.
    for (const auto& [key, exporter] : ExporterRegistry()) exporter();
}

void SetPythonNamespace(const std::wstring& name, const bp::object& object) {
    DP_CHECK_LOGGED(L"Error in DP::SetPythonNamespace(): the Python interpreter has not been initialized yet!");
    const std::wstring base = kBaseModuleName;
    if (name == base) {
        ManagerInstance().GetMainNamespace()["x571m"] = object;
        return;
    }
    // With a base named "_x571m", the module "_x571mInstrNetOptions" is published as
    // InstrNetOptions. A name without that prefix is used whole.
    const std::wstring key = name.starts_with(base) ? name.substr(base.size()) : name;
    bp::import(bp::str(base)).attr("__dict__")[key] = object;
}

}  // namespace Dravenco::Python
