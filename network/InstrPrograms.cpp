/*
 * Keeps one process-wide hook for each kind of instrument window and forwards open requests to it,
 * so the network code need not link against the GUI. A hook has to be installed before the first
 * open request.
 */
#include "network/InstrPrograms.h"

#include <stdexcept>
#include <utility>

namespace Dravenco {

namespace {

// A function-local static is built on first use, so a hook can be installed even during the static
// initialisation of another source file.
InstrProgramHook& InstrProgramOpener() {
    static InstrProgramHook hook;
    return hook;
}

InsMBProgramHook& InsMBProgramOpener() {
    static InsMBProgramHook hook;
    return hook;
}

}  // namespace

void SetInstrProgramHook(InstrProgramHook hook) { InstrProgramOpener() = std::move(hook); }
void SetInsMBProgramHook(InsMBProgramHook hook) { InsMBProgramOpener() = std::move(hook); }

void OpenInstrProgram(DviDocIStd& document, int32_t address, bool flag) {
    // Tested first because calling an empty std::function would throw std::bad_function_call, with
    // no hint of the cause.
    if (!InstrProgramOpener()) throw std::logic_error("No instrument window can be opened in this program");
    InstrProgramOpener()(document, address, flag);
}

void OpenInsMBProgram(DviDocIStd& document, int32_t address, int32_t subAddress, bool flag) {
    if (!InsMBProgramOpener()) throw std::logic_error("No instrument window can be opened in this program");
    InsMBProgramOpener()(document, address, subAddress, flag);
}

}  // namespace Dravenco
