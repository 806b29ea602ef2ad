#pragma once
// One thread reaps every child that StartProcess leaves running, however many
// run at once, and ends when none is left. It is made, and room for the child
// is taken, before a child starts: a child is never started that nothing
// would reap.
#include <sys/types.h>

namespace Dravenco {

// Before a start: makes the reaping thread when none runs, and room for one more
// child. False when either cannot be had (then nothing may start).
bool ReserveReaping();
// After the start: hands the child over (with its room); never throws.
void ReapWhenEnded(pid_t child) noexcept;
// After a failed start: gives the room back.
void CancelReaping() noexcept;
// Children handed over and not yet ended.
int ChildrenToReap();

}  // namespace Dravenco
