#pragma once
// The program's windows live on the process's main thread: the thread whose
// id is the process id. Signals and windows belong to it alone.
#include <sys/syscall.h>
#include <unistd.h>

namespace Dravenco {

// Asked on every document signal: each thread asks the system once.
inline bool IsWindowThread() {
    thread_local const bool windowThread = syscall(SYS_gettid) == getpid();
    return windowThread;
}

}  // namespace Dravenco
