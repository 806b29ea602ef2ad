#pragma once
// The read-only view of one instrument model of the older network: its code,
// its parameters and commands in the model's order, and the texts of its alarm
// codes. Scripts derive models of their own.
#include <string>

#include "catalogue/InstrCommandPure.h"
#include "catalogue/InstrParPure.h"

namespace Dravenco {

class Instr {
public:
    virtual ~Instr() = default;

    virtual const std::wstring Code() const = 0;
    virtual const InstrPars GetIP() const = 0;
    virtual const InstrCommands GetIC() const = 0;
    // In the current language; any code has a text.
    virtual const std::wstring AlarmText(int code) const = 0;
};

}  // namespace Dravenco
