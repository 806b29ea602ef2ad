#pragma once
// The read-only view of one Modbus instrument model: its code, its Modbus
// parameters in the model's order, its alarm texts and its Modbus options.
// Scripts derive models of their own.
#include <string>

#include "catalogue/MBOptions.h"
#include "catalogue/MbpPure.h"

namespace Dravenco {

class InsMB {
public:
    virtual ~InsMB() = default;

    virtual const std::wstring Code() const = 0;
    virtual const InsMBPars GetIP() const = 0;
    virtual const std::wstring AlarmText(int code) const = 0;
    virtual const MBPrtOpt PrtOpt() const = 0;
    virtual const MBNtwOpt NtwOpt() const = 0;
};

}  // namespace Dravenco
