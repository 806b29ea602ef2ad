#pragma once
// The network's lock as a script's call takes it: while it waits, the
// interpreter lock is let go, because a program thread that holds the network
// lock may be calling a script's function and waiting for the interpreter.
// Held only around one use of the network, never while Python code runs.
// Each use that may change the network is counted, so that a save walking the
// network node by node knows whether a script changed it meanwhile; a use
// that only reads leaves the save's walk standing. While a save's last walk
// holds the changes off, a use that may change the network waits for the
// walk's end with neither lock held, so the walk and the workers go on.
#include <mutex>

#include "network/InstrNetOpt.h"
#include "scripting/PythonManager.h"

namespace Dravenco::Python {

class ScriptNetLock {
public:
    enum Kind { reads, changes };

    // Null: the object is a script's own and needs no lock.
    explicit ScriptNetLock(InstrNetOpt* network, Kind kind = changes) : network_(network) {
        if (!network_) return;
        std::recursive_mutex& lock = network_->NetLock();
        while (true) {
            if (!lock.try_lock()) OutsideTheInterpreter([&lock] { lock.lock(); });
            // A use inside another of this thread keeps the lock it already
            // holds: waiting there would keep the walk waiting for it.
            if (kind == reads || nested_ > 0 || !network_->ScriptChangesHeldOff()) break;
            lock.unlock();
            OutsideTheInterpreter([this] { network_->WaitUntilScriptChangesLetIn(); });
        }
        ++nested_;
        if (kind == changes) network_->NoteScriptChange();
    }
    ~ScriptNetLock() {
        if (!network_) return;
        --nested_;
        network_->NetLock().unlock();
    }
    ScriptNetLock(ScriptNetLock&& other) noexcept : network_(other.network_) { other.network_ = nullptr; }
    ScriptNetLock(const ScriptNetLock&) = delete;
    ScriptNetLock& operator=(const ScriptNetLock&) = delete;
    ScriptNetLock& operator=(ScriptNetLock&&) = delete;

private:
    template <typename Wait>
    static void OutsideTheInterpreter(Wait wait) {
        if (PyGILState_Check()) {
            const InterpreterLetGo waiting;
            wait();
        } else {
            wait();
        }
    }

    inline static thread_local int nested_ = 0;
    InstrNetOpt* network_;
};

}  // namespace Dravenco::Python
