#pragma once
// The network's lock as a script's call takes it: while it waits, the
// interpreter lock is let go, because a program thread that holds the network
// lock may be calling a script's function and waiting for the interpreter.
// Held only around one use of the network, never while Python code runs.
// Each use is counted, so that a save walking the network node by node knows
// whether a script used it meanwhile.
#include <mutex>

#include "network/InstrNetOpt.h"
#include "scripting/PythonManager.h"

namespace Dravenco::Python {

class ScriptNetLock {
public:
    // Null: the object is a script's own and needs no lock.
    explicit ScriptNetLock(InstrNetOpt* network) : network_(network) {
        if (!network_) return;
        std::recursive_mutex& lock = network_->NetLock();
        if (!lock.try_lock()) {
            if (PyGILState_Check()) {
                const InterpreterLetGo waiting;
                lock.lock();
            } else {
                lock.lock();
            }
        }
        network_->NoteScriptUse();
    }
    ~ScriptNetLock() {
        if (network_) network_->NetLock().unlock();
    }
    ScriptNetLock(ScriptNetLock&& other) noexcept : network_(other.network_) { other.network_ = nullptr; }
    ScriptNetLock(const ScriptNetLock&) = delete;
    ScriptNetLock& operator=(const ScriptNetLock&) = delete;
    ScriptNetLock& operator=(ScriptNetLock&&) = delete;

private:
    InstrNetOpt* network_;
};

}  // namespace Dravenco::Python
