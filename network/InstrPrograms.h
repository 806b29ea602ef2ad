#pragma once
// The instrument windows belong to the GUI, above the network: the GUI installs
// the functions that open them, and the nodes call them through here.
#include <cstdint>
#include <functional>

namespace Dravenco {

class DviDocIStd;

using InstrProgramHook = std::function<void(DviDocIStd& document, int32_t address, bool flag)>;
using InsMBProgramHook =
    std::function<void(DviDocIStd& document, int32_t address, int32_t subAddress, bool flag)>;

// An empty function removes the hook; with none installed opening a window
// throws std::logic_error.
void SetInstrProgramHook(InstrProgramHook hook);
void SetInsMBProgramHook(InsMBProgramHook hook);

void OpenInstrProgram(DviDocIStd& document, int32_t address, bool flag);
void OpenInsMBProgram(DviDocIStd& document, int32_t address, int32_t subAddress, bool flag);

}  // namespace Dravenco
