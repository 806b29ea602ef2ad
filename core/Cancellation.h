#pragma once
// A hung communication executor is stopped by thread cancellation, and only
// while it waits: its thread runs with cancellation disabled, and the waits
// (serial I/O, pauses) open it for their length. Elsewhere the scope has no effect.
#include <pthread.h>

namespace Dravenco {

class CancellationWindow {
public:
    CancellationWindow() { pthread_setcancelstate(PTHREAD_CANCEL_ENABLE, &previous_); }
    ~CancellationWindow() { pthread_setcancelstate(previous_, nullptr); }
    CancellationWindow(const CancellationWindow&) = delete;
    CancellationWindow& operator=(const CancellationWindow&) = delete;

private:
    int previous_ = PTHREAD_CANCEL_ENABLE;
};

}  // namespace Dravenco
