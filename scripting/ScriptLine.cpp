/*
 * Decides whether a script's call may use the serial line now, and leases it. A thread that
 * already holds the line gets an empty lease, the window thread in an idle suspension waits a
 * limited time for a real one, and other callers get a Python RuntimeError.
 */
#include "scripting/ScriptLine.h"

#include <string>

#include <boost/python/errors.hpp>

#include "document/DviDocIStd.h"
#include "network/InstrNetOpt.h"
#include "scripting/WindowThread.h"

namespace Dravenco::Python {
namespace {

[[noreturn]] void RaiseRuntimeError(const std::string& text) {
    PyErr_SetString(PyExc_RuntimeError, text.c_str());
    throw boost::python::error_already_set();
}

bool InIdleSuspension(InstrNetOpt& network) {
    if (!IsWindowThread()) return false;
    // A document of another type gives null here and counts as not suspended.
    const auto* document = dynamic_cast<const DviDocIStd*>(&network.RDviDocIStd());
    return document && document->WorkersSuspended();
}

}  // namespace

SerComm::LineLease ScriptLine(const char* name, InstrNetOpt& network) {
    if (SerComm::LineLease::HeldHere()) return SerComm::LineLease();
    if (!InIdleSuspension(network))
        RaiseRuntimeError(std::string(name) +
                          " uses the serial line, which belongs to the communication executor: call it in a task "
                          "queued with QueuePush, or on the window thread inside GetExSafeSusp or ModifyNet");
    std::optional<SerComm::LineLease> line = [] {
        // Lets scripts of other threads run during the wait. The end of the lambda takes the
        // interpreter back before RaiseRuntimeError, which needs it.
        const InterpreterLetGo waiting;
        return SerComm::LineLease::Within(kScriptLineWait);
    }();
    if (!line) RaiseRuntimeError(LineBusy().what());
    return std::move(*line);
}

}  // namespace Dravenco::Python
