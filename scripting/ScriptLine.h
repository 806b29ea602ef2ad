#pragma once
// Names that use the serial line (RxNext, Broadcast, the ChkAnd…T checks) or
// move the polling loop's cursor (Actual, Next, RestartLoop,
// IsInvalidSubLoop), both the communication executor's, run only where the
// executor cannot be on the line meanwhile: on the executor itself (in a task
// a script queued with QueuePush), or on the window thread while a suspension
// that found the workers idle holds (GetExSafeSusp, ModifyNet). Anywhere else,
// as the window names off the window thread, they raise a Python RuntimeError
// that says where they belong. They hold the line and let the interpreter go
// while they run, so that the scripts of other threads are not held up.
#include <chrono>
#include <optional>

#include "comm/LineLease.h"
#include "scripting/PythonManager.h"

namespace Dravenco {
class InstrNetOpt;
}

namespace Dravenco::Python {

// How long a script on the window thread waits for a request the executor
// serves during the suspension.
inline constexpr std::chrono::seconds kScriptLineWait{10};

// Raises unless the rule above lets `name` run now, or when the line stayed
// in use; else the line, held.
SerComm::LineLease ScriptLine(const char* name, InstrNetOpt& network);

template <class Use>
auto OnTheLine(const char* name, InstrNetOpt& network, Use use) {
    const SerComm::LineLease line = ScriptLine(name, network);
    const InterpreterLetGo letGo;
    return use();
}

}  // namespace Dravenco::Python
