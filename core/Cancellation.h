#pragma once
// A hung communication executor is stopped by thread cancellation, and only
// while it waits: its thread runs with cancellation disabled, and the waits
// (serial I/O, pauses) open it for their length. Elsewhere the scope has no effect.
//
// Never inside script code, though, nor in the waits a script's call makes:
// the interpreter's binding layer catches everything, the unwind of a
// cancellation too, and a swallowed unwind ends the process. A stop asked
// while the thread runs a script acts at its first wait after the script.
#include <pthread.h>

namespace Dravenco {

namespace CancellationDetail {
inline thread_local int inScript = 0;
}

class CancellationWindow {
public:
    CancellationWindow() {
        if (CancellationDetail::inScript == 0) pthread_setcancelstate(PTHREAD_CANCEL_ENABLE, &previous_);
        else pthread_setcancelstate(PTHREAD_CANCEL_DISABLE, &previous_);
    }
    ~CancellationWindow() { pthread_setcancelstate(previous_, nullptr); }
    CancellationWindow(const CancellationWindow&) = delete;
    CancellationWindow& operator=(const CancellationWindow&) = delete;

private:
    int previous_ = PTHREAD_CANCEL_ENABLE;
};

// Held by a thread for as long as it runs in the interpreter.
class NoCancellationInScript {
public:
    NoCancellationInScript() { ++CancellationDetail::inScript; }
    ~NoCancellationInScript() { --CancellationDetail::inScript; }
    NoCancellationInScript(const NoCancellationInScript&) = delete;
    NoCancellationInScript& operator=(const NoCancellationInScript&) = delete;
};

}  // namespace Dravenco
