#pragma once
// The read-only view of one Modbus parameter, its register kind, and the
// parameter, value and position lists of a Modbus instrument model.
#include <cstdint>
#include <string>
#include <vector>

#include <boost/any.hpp>

#include "catalogue/RTTypePure.h"

namespace Dravenco {

class MbpPure {
public:
    virtual ~MbpPure() = default;

    virtual const RTTypePure& MRTPure() const = 0;
    virtual std::wstring MbpID() const = 0;
    // The 0-based register or bit number.
    virtual uint16_t Address() const = 0;
    virtual std::wstring DlgText() const = 0;
    virtual const boost::any MinValue() const = 0;
    virtual const boost::any MaxValue() const = 0;
    virtual const boost::any DftValue() const = 0;
    virtual std::wstring Units() const = 0;
    virtual bool IsAl() const = 0;
    virtual bool IsRO() const = 0;
    virtual bool IsBit() const = 0;
    virtual bool IsNetAdd() const = 0;
};

// Bit 0 of a kind means writable, bit 1 a 16-bit register.
enum MbpType { mbpDInp = 0, mbpCoil = 1, mbpInpR = 2, mbpHldR = 3 };

MbpType MbpT(const MbpPure& par);

// Vectors of non-const elements: containers of const elements do not compile.
using InsMBPars = std::vector<const MbpPure*>;
using InsMBParValues = std::vector<boost::any>;
using InsMBPoss = std::vector<unsigned int>;

}  // namespace Dravenco
