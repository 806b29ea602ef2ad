/*
 * Runs script files as modules in the interpreter's own module table and calls functions in them,
 * turning Python exceptions into logged error objects. The two conditional loaders take a
 * process-wide lock, look the name up in the table and go through LoadLogged to LoadModule only
 * when the file has to run; LoadModule itself takes no lock. The Catch variants wrap the plain
 * ones in Caught. The state shared between calls is the module table, the write times the Manager
 * keeps by path, and the mutex behind ScriptLoadLock.
 */
#include "scripting/ModuleLoading.h"

#include <cxxabi.h>

#include <mutex>

#include <boost/python.hpp>

#include "core/FileHelpers.h"
#include "scripting/InterpreterCheck.h"
#include "scripting/PythonManager.h"
#include "scripting/PythonServices.h"
#include "scripting/ScriptLog.h"

namespace Dravenco::Python {
namespace {

std::wstring LoadText(const wchar_t* operation, const std::wstring& name, const std::wstring& path) {
    return std::wstring(L"Error in DP::") + operation + L" to load module " + name + L" from file path " + path;
}

// The interpreter's module table, or null with the failure logged.
PyObject* ModuleTable(const std::wstring& failure, bp::object& error) {
    // PyImport_GetModuleDict gives a borrowed reference, so the callers use the table without
    // releasing it.
    PyObject* table = PyImport_GetModuleDict();
    if (!table)
        error = ErrorLog(failure + L". The function PyImport_GetModuleDict failed to get the dictionary. " +
                         L"Python raised following exception " + ExtractExceptionCatch());
    return table;
}

bool TableHas(PyObject* table, const bp::object& name) { return PyDict_Contains(table, name.ptr()) == 1; }

// Call it only after TableHas has found the name: handle throws on a null pointer. PyDict_GetItem
// returns a borrowed reference, and bp::borrowed adds the count that the returned object later
// gives back.
bp::object TableGet(PyObject* table, const bp::object& name) {
    return bp::object(bp::handle<>(bp::borrowed(PyDict_GetItem(table, name.ptr()))));
}

// Runs the module's code, and takes a module that was new out of the table
// again when its code fails, as an import does.
void ExecInto(const bp::object& loader, const bp::object& module, PyObject* table, const bp::object& name, bool isNew) {
    try {
        loader.attr("exec_module")(module);
    } catch (const bp::error_already_set&) {
        // A module that was loaded before keeps its table entry when its new code fails, along
        // with whatever that code had already redefined in it.
        if (isNew) {
            PyObject *type, *value, *traceback;
            // The script's exception is set aside while the table is changed, then put back,
            // because LoadModule reads it for the log text after the rethrow. If the script had
            // already removed its own entry, the deletion raises a KeyError, which is cleared so
            // that it cannot replace the real cause.
            PyErr_Fetch(&type, &value, &traceback);
            if (PyDict_DelItem(table, name.ptr()) != 0) PyErr_Clear();
            PyErr_Restore(type, value, traceback);
        }
        throw;
    }
}

bp::object LoadLogged(const wchar_t* operation, const std::wstring& name, const std::wstring& path) {
    BeginActivityLine(std::wstring(L"In DP::") + operation + L" going to load module " + name + L" from file path " +
                      path + L" ... ");
    bp::object module = LoadModule(name, path);
    // LoadModule returns Python failures as an error object instead of throwing them, so the
    // outcome is read from the returned object.
    EndActivityLine(GetError(module).first ? L"failed." : L"done.");
    return module;
}

// A script's code runs with the interpreter lock, but the interpreter hands
// the lock to other threads between instructions: without this, a hook on
// another thread could find a module that is still loading and use it half
// made. The interpreter lock is let go while waiting, so that the thread
// loading can finish; the same thread may load again from a script it loads.
class ScriptLoadLock {
public:
    ScriptLoadLock() {
        // The mutex is recursive, so a nested load on the same thread succeeds here at once and
        // each level unlocks once in its destructor.
        if (Mutex().try_lock()) return;
        PyThreadState* waiting = PyEval_SaveThread();
        // Waiting here with the interpreter lock held would deadlock: the loading thread needs
        // that lock to finish and free the mutex. The interpreter lock is taken back only once the
        // mutex is owned; a thread holding it meanwhile that also wants the mutex lets it go in
        // the same way.
        Mutex().lock();
        PyEval_RestoreThread(waiting);
    }
    ~ScriptLoadLock() { Mutex().unlock(); }
    ScriptLoadLock(const ScriptLoadLock&) = delete;
    ScriptLoadLock& operator=(const ScriptLoadLock&) = delete;

private:
    static std::recursive_mutex& Mutex() {
        static std::recursive_mutex mutex;
        return mutex;
    }
};

template <typename Work>
bp::object Caught(const std::wstring& text, Work work) {
    try {
        return work();
    } catch (abi::__forced_unwind&) {
        // The C++ runtime unwinds a cancelled thread with this exception, and a handler that
        // swallows it brings the process down. It must therefore be caught ahead of the catch-all
        // and passed on.
        throw;
    } catch (...) {
        return ErrorLog(text + CaughtReason());
    }
}

}  // namespace

// Builds a loader and a spec for the file, takes a new module or the one already in the table, and
// runs the file's code in it. It runs the code on every call; the decision whether a load is
// needed belongs to the callers.
bp::object LoadModule(const std::wstring& name, const std::wstring& path) {
    DP_CHECK_LOGGED(L"Error in DP::LoadModule(): the Python interpreter has not been initialized yet!");
    const std::wstring failure = LoadText(L"LoadModuleIfNotYetCatch", name, path);
    try {
        bp::object error;
        PyObject* table = ModuleTable(failure, error);
        if (!table) return error;
        const bp::object pyName(name);
        const bp::object machinery = bp::import("importlib.machinery");
        const bp::object util = bp::import("importlib.util");
        // An explicit source loader takes the file whatever its name ends with.
        const bp::object loader = machinery.attr("SourceFileLoader")(pyName, path);
        bp::dict withLoader;
        withLoader["loader"] = loader;
        // The star forms are Boost.Python's call syntax: name and path go as positional arguments,
        // the loader as the keyword argument "loader".
        const bp::object spec = util.attr("spec_from_file_location")(*bp::make_tuple(pyName, path), **withLoader);
        // Must be read before the module is entered below, since it also tells ExecInto whether a
        // failure should remove the entry.
        const bool isNew = !TableHas(table, pyName);
        bp::object module;
        if (isNew) {
            module = util.attr("module_from_spec")(spec);
            // Entered before the code runs, so that a script which imports itself, directly or
            // through another module, gets this object instead of starting a second load.
            PyDict_SetItem(table, pyName.ptr(), module.ptr());
        } else {
            // The code runs again in the same module object, so references held elsewhere see the
            // new definitions. Names that the new text no longer defines stay in the module.
            module = TableGet(table, pyName);
        }
        ExecInto(loader, module, table, pyName, isNew);
        return module;
    } catch (const bp::error_already_set&) {
        return ErrorLog(failure + L". Python raised following exception " + ExtractExceptionCatch());
    }
}

bp::object LoadModuleIfNotYet(const std::wstring& name, const std::wstring& path) {
    DP_CHECK_LOGGED(L"Error in DP::LoadModuleIfNotYet(): the Python interpreter has not been initialized yet!");
    // Taken before the table is looked at: a thread that had to wait then finds the finished
    // module and does not run the file a second time. The path plays no part once the name is
    // loaded.
    const ScriptLoadLock loading;
    bp::object error;
    PyObject* table = ModuleTable(LoadText(L"LoadModuleIfNotYetCatch", name, path), error);
    if (!table) return error;
    const bp::object pyName(name);
    if (TableHas(table, pyName)) return TableGet(table, pyName);
    return LoadLogged(L"LoadModuleIfNotYetCatch", name, path);
}

bp::object LoadModuleIfNotYetCatch(const std::wstring& name, const std::wstring& path) {
    DP_CHECK_LOGGED(L"Error in DP::LoadModuleIfNotYetCatch(): the Python interpreter has not been initialized yet!");
    return Caught(LoadText(L"LoadModuleIfNotYetCatch", name, path), [&] { return LoadModuleIfNotYet(name, path); });
}

// Despite the name, any difference in time counts. With 1000 recorded, a file restored with time
// 900 is loaded again, while one still at 1000 is not, provided the name is in the table. A module
// first loaded by LoadModuleIfNotYet has no time recorded by that call, so the first call here can
// run it once more.
bp::object ReloadModuleIfNewer(const std::wstring& name, const std::wstring& path) {
    DP_CHECK_LOGGED(L"Error in DP::ReloadModuleIfNewer(): the Python interpreter has not been initialized yet!");
    const ScriptLoadLock loading;
    bp::object error;
    PyObject* table = ModuleTable(LoadText(L"ReloadModuleIfNewer", name, path), error);
    if (!table) return error;
    const bp::object pyName(name);
    // Read before the file is run, so a save during the load that changes the time still differs
    // from the recorded one and causes another load at the next call.
    const time_t written = FileWriteTime(path);
    Manager& manager = ManagerInstance();
    if (TableHas(table, pyName) && manager.ScriptHas(path) && manager.ScriptGet(path) == written)
        return TableGet(table, pyName);
    // Recorded before the load: a new version that does not compile is not
    // tried again until it changes, and the old one stays in use.
    manager.ScriptSet(path, written);
    return LoadLogged(L"ReloadModuleIfNewer", name, path);
}

bp::object ReloadModuleIfNewerCatch(const std::wstring& name, const std::wstring& path) {
    DP_CHECK_LOGGED(L"Error in DP::ReloadModuleIfNewerCatch(): the Python interpreter has not been initialized yet!");
    return Caught(LoadText(L"ReloadModuleIfNewerCatch", name, path), [&] { return ReloadModuleIfNewer(name, path); });
}

bp::object CallModFunArgs(const bp::object& module, const std::wstring& function, const bp::tuple& args) {
    DP_CHECK_LOGGED(L"Error in DP::CallModFunArgs(): the Python interpreter has not been initialized yet!");
    PyObject* attribute = PyObject_GetAttr(module.ptr(), bp::object(function).ptr());
    if (!attribute) {
        // The AttributeError is dropped because the returned error has its own text; left pending,
        // it would surface in some later, unrelated Python call.
        PyErr_Clear();
        return ErrorLog(L"The object module " + ExtractException(module) + L" has not attribute named" + function);
    }
    // PyObject_GetAttr returns a new reference, which the handle takes over without bp::borrowed.
    // The same holds for the call's result below.
    const bp::object callable{bp::handle<>(attribute)};
    if (!PyCallable_Check(callable.ptr()))
        return ErrorLog(L"The attribute corresponding to name " + function + L" is not callable");
    PyObject* result = PyObject_CallObject(callable.ptr(), args.ptr());
    if (!result)
        return ErrorLog(L"Error during call to function " + function + L". Python raised following exception " +
                        ExtractException());
    return bp::object(bp::handle<>(result));
}

bp::object CallModFunArgsCatch(const bp::object& module, const std::wstring& function, const bp::tuple& args) {
    DP_CHECK_LOGGED(L"Error in DP::CallModFunArgsCatch(): the Python interpreter has not been initialized yet!");
    return Caught(L"Error in DP::CallModFunArgsCatch to run the function " + function,
                  [&] { return CallModFunArgs(module, function, args); });
}

}  // namespace Dravenco::Python
