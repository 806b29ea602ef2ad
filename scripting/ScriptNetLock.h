#pragma once
// The network's lock as a script's call takes it: while it waits, the
// interpreter lock is let go, because a program thread that holds the network
// lock may be calling a script's function and waiting for the interpreter.
// Held only around one use of the network, never while Python code runs.
#include <mutex>

#include "scripting/PythonManager.h"

namespace Dravenco::Python {

class ScriptNetLock {
public:
    // Null: the object is a script's own and needs no lock.
    explicit ScriptNetLock(std::recursive_mutex* lock) : lock_(lock) {
        if (!lock_ || lock_->try_lock()) return;
        if (PyGILState_Check()) {
            const InterpreterLetGo waiting;
            lock_->lock();
        } else {
            lock_->lock();
        }
    }
    ~ScriptNetLock() {
        if (lock_) lock_->unlock();
    }
    ScriptNetLock(ScriptNetLock&& other) noexcept : lock_(other.lock_) { other.lock_ = nullptr; }
    ScriptNetLock(const ScriptNetLock&) = delete;
    ScriptNetLock& operator=(const ScriptNetLock&) = delete;
    ScriptNetLock& operator=(ScriptNetLock&&) = delete;

private:
    std::recursive_mutex* lock_;
};

}  // namespace Dravenco::Python
