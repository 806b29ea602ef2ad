#pragma once
// The one embedded interpreter of the process: started lazily by the first
// guard that needs it, never finalised (Boost.Python does not survive it), and
// the two maps that the module and script services keep between calls.
#include <Python.h>

#include <atomic>
#include <ctime>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include <boost/python/object.hpp>

#include "core/Cancellation.h"

namespace Dravenco::Python {

namespace bp = boost::python;

inline constexpr const wchar_t* kProgramName = L"X571M_Python";
inline constexpr const wchar_t* kBaseModuleName = L"_x571m";
inline constexpr const wchar_t* kErrorModuleName = L"_x571mErr";

class Manager {
public:
    Manager() = default;
    Manager(const Manager&) = delete;
    Manager& operator=(const Manager&) = delete;

    // Starts the interpreter and its three base modules unless that was done.
    // Two threads entering at once start it once.
    void InitIfNotYet();
    bool IsInitialized() const;

    bp::object GetMainModule();
    bp::object GetMainNamespace();

    // The embedded modules created so far (module, Err of a failed creation,
    // or None while the creation runs). Used with the interpreter lock held.
    bool ModuleHas(const std::wstring& name) const;
    void ModuleSet(const std::wstring& name, bp::object module);
    bp::object ModuleGet(const std::wstring& name) const;

    // The write time of each script file at its last load.
    bool ScriptHas(const std::wstring& path) const;
    void ScriptSet(const std::wstring& path, time_t time);
    time_t ScriptGet(const std::wstring& path) const;

private:
    void Start();

    std::once_flag startOnce_;
    std::atomic<bool> started_{false};
    std::map<std::wstring, bp::object> modules_;
    std::map<std::wstring, time_t> scripts_;
};

// Never destroyed: its Python objects must not be released after the
// interpreter has stopped taking calls at process exit.
Manager& ManagerInstance();
void InitPython();
bool IsPythonInitialized();

// Holds the interpreter lock for the calling thread for its lifetime, starting
// the interpreter on first use. Guards nest on one thread. The thread cannot
// be cancelled meanwhile, not even in the waits of the calls its script makes.
class GILGuard {
public:
    GILGuard();
    ~GILGuard();
    GILGuard(const GILGuard&) = delete;
    GILGuard& operator=(const GILGuard&) = delete;

private:
    NoCancellationInScript inScript_;
    PyGILState_STATE state_;
};

using GILGuardPtr = std::unique_ptr<GILGuard>;

// Lets the interpreter go for its lifetime, on a thread that holds it: for
// a wait or a dialog, so that scripts of other threads go on meanwhile.
// Counted, so that the close of a document can tell when no script call of
// another thread is under way (WaitForScriptCallsOfOtherThreads).
class InterpreterLetGo {
public:
    InterpreterLetGo() {
        ++ofAllThreads_;
        ++ofThisThread_;
        saved_ = PyEval_SaveThread();
    }
    ~InterpreterLetGo() {
        PyEval_RestoreThread(saved_);
        --ofThisThread_;
        --ofAllThreads_;
    }
    InterpreterLetGo(const InterpreterLetGo&) = delete;
    InterpreterLetGo& operator=(const InterpreterLetGo&) = delete;

    // Whether a thread other than the calling one is inside such a stretch.
    static bool OtherThreadsLetGo() { return ofAllThreads_ > ofThisThread_; }

private:
    static inline std::atomic<int> ofAllThreads_{0};
    static inline thread_local int ofThisThread_ = 0;
    PyThreadState* saved_;
};

// A script's call into the program holds the interpreter from its start to
// its end, except where it lets it go as above. So once no other thread is
// inside such a stretch while this one holds the interpreter, no call of
// another thread is under way: a call that found a document open before it
// closed has ended. Waits for that moment (at once when the interpreter never
// started); the document's close calls it once the document is no longer open.
void WaitForScriptCallsOfOtherThreads();

}  // namespace Dravenco::Python
