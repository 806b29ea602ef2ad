/*
 * Brings up the embedded interpreter once per process and hands out the lock that calls into
 * Python need. A GILGuard first goes through InitPython to InitIfNotYet; one thread runs Start,
 * which starts the interpreter, lets its lock go and then exports the base modules under a guard
 * of its own. The one Manager also keeps the module and script maps, which have no mutex of their
 * own.
 */
#include "scripting/PythonManager.h"

#include <chrono>
#include <stdexcept>
#include <thread>

#include "core/TextConvert.h"
#include "core/TimeStamps.h"
#include "document/DocPointers.h"
#include "scripting/BaseModules.h"
#include "scripting/InterpreterCheck.h"
#include "scripting/ScriptLog.h"

namespace Dravenco::Python {
namespace {

// The start creates the base modules under a guard of its own, and their
// exports ask for the interpreter again: on the starting thread that must
// return at once instead of waiting for the start to end.
thread_local bool startingOnThisThread = false;

[[noreturn]] void LogAndThrowRange(const std::wstring& text) {
    ErrorLine(text);
    throw std::range_error(WStrToStr(text));
}

void StartInterpreter() {
    PyConfig config;
    PyConfig_InitPythonConfig(&config);
    config.install_signal_handlers = 0;  // the program keeps its own
    // No byte-code caches beside the operator's scripts: a stale cache of an
    // edited script would also hide the edit.
    config.write_bytecode = 0;
    // Both steps leave their outcome in status, so the one check below covers them, and the config
    // is cleared on success and failure alike.
    PyStatus status = PyConfig_SetString(&config, &config.program_name, kProgramName);
    if (!PyStatus_Exception(status)) status = Py_InitializeFromConfig(&config);
    PyConfig_Clear(&config);
    if (PyStatus_Exception(status))
        LogAndThrowRange(L"Error in DP::Manager::InitIfNotYet(): " + StrToWStr(status.err_msg ? status.err_msg : ""));
    // Initialisation leaves this thread holding the interpreter lock. If it were not let go here,
    // the first guard on another thread would wait for ever; this thread takes it again through
    // GILGuard like the others.
    PyEval_SaveThread();
}

}  // namespace

void Manager::InitIfNotYet() {
    if (started_.load(std::memory_order_acquire) || startingOnThisThread) return;
    std::call_once(startOnce_, [this] {
        startingOnThisThread = true;
        try {
            Start();
        } catch (...) {
            // A start that failed after the interpreter came up is not repeated.
            startingOnThisThread = false;
            // After an exception call_once lets the next caller try again. If the interpreter did
            // not come up, started_ stays false and that retry happens; if only a base module
            // failed, started_ becomes true and later callers return at once.
            started_ = IsInitialized();
            throw;
        }
        startingOnThisThread = false;
        started_ = true;
    });
}

void Manager::Start() {
    BeginActivityLine(L"In DP::Manager::InitIfNotYet going to init Python ... ");
    StartInterpreter();
    EndActivityLine(L"done. Error module has yet to be loaded.");
    SetScriptCallsWait(&WaitForScriptCallsOfOtherThreads);

    GILGuardPtr guard = std::make_unique<GILGuard>();
    Export_x571mIfNotYet();
    if (Export_x571mErrIfNotYet() == bp::object())
        LogAndThrowRange(L"Error in DP::Manager::InitIfNotYet(): impossible to load error module.");
    Export_x571mOnDemandIfNotYet();
}

bool Manager::IsInitialized() const { return Py_IsInitialized() != 0; }

bp::object Manager::GetMainModule() {
    InitIfNotYet();
    PyObject* main = PyImport_AddModule("__main__");
    if (!main) LogAndThrowRange(L"Error in DP::Manager::GetMainModule(): failed to get it.");
    // PyImport_AddModule returns a borrowed reference: borrowed() adds a count, since the handle
    // drops one when it goes.
    return bp::object(bp::handle<>(bp::borrowed(main)));
}

bp::object Manager::GetMainNamespace() {
    InitIfNotYet();
    return GetMainModule().attr("__dict__");
}

bool Manager::ModuleHas(const std::wstring& name) const { return modules_.contains(name); }

void Manager::ModuleSet(const std::wstring& name, bp::object module) {
    DP_CHECK_LOGGED(L"Error in DP::ModuleSet(): the Python interpreter has not been initialized yet!");
    modules_.insert_or_assign(name, module);
}

bp::object Manager::ModuleGet(const std::wstring& name) const {
    DP_CHECK_LOGGED(L"Error in DP::ModuleGet(): the Python interpreter has not been initialized yet!");
    const auto found = modules_.find(name);
    if (found == modules_.end()) LogAndThrowRange(L"Module " + name + L" does not exist!");
    return found->second;
}

bool Manager::ScriptHas(const std::wstring& path) const { return scripts_.contains(path); }

void Manager::ScriptSet(const std::wstring& path, time_t time) { scripts_.insert_or_assign(path, time); }

time_t Manager::ScriptGet(const std::wstring& path) const {
    const auto found = scripts_.find(path);
    if (found == scripts_.end()) LogAndThrowRange(L"Script " + path + L" has not been loaded yet!");
    return found->second;
}

Manager& ManagerInstance() {
    static Manager& instance = *new Manager;
    return instance;
}

void InitPython() { ManagerInstance().InitIfNotYet(); }

bool IsPythonInitialized() { return ManagerInstance().IsInitialized(); }

void WaitForScriptCallsOfOtherThreads() {
    // A guard would start the interpreter only to find nothing to wait for.
    if (!IsPythonInitialized()) return;
    while (true) {
        {
            // Both counts of InterpreterLetGo change only while the changing thread holds the
            // interpreter, so they stand still for the comparison. The inner block ends the guard
            // before the sleep: otherwise a thread waiting to get the interpreter back could not
            // finish its call.
            const GILGuard guard;
            if (!InterpreterLetGo::OtherThreadsLetGo()) return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

[[noreturn]] void ThrowNotInitialized(const std::wstring& message) {
    throw std::runtime_error(WStrToStr(LogTimeStamp() + L" - Assertion failed: " + message));
}

// PyGILState_Ensure needs a running interpreter, hence InitPython first. inScript_ is built before
// this body and destroyed after that of the destructor, so it covers the whole time the lock is
// held.
GILGuard::GILGuard() {
    InitPython();
    state_ = PyGILState_Ensure();
}

// state_ tells Python whether this ends the outermost guard, which lets the lock go, or a nested
// one, which keeps it.
GILGuard::~GILGuard() { PyGILState_Release(state_); }

}  // namespace Dravenco::Python
