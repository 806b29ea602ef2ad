#pragma once
// The read-only view of one parameter of an older-network instrument model, and
// the parameter and value lists of a model. The catalogue rows live until the
// process ends, so the lists hold plain pointers.
#include <string>
#include <vector>

#include <boost/any.hpp>

#include "catalogue/RTTypePure.h"

namespace Dravenco {

struct GroupSubXML;

class InstrParPure {
public:
    virtual ~InstrParPure() = default;

    virtual const RTTypePure& RTTPure() const = 0;
    virtual std::wstring ParID() const = 0;
    virtual std::wstring StText() const = 0;
    virtual std::wstring DlgText() const = 0;
    virtual std::wstring UserText() const = 0;
    virtual std::wstring SlDyText() const = 0;
    virtual const GroupSubXML& SubGroup() const = 0;
    virtual int ParMult() const = 0;
    virtual const boost::any MinValue() const = 0;
    virtual const boost::any MaxValue() const = 0;
    virtual const boost::any DftValue() const = 0;
    virtual std::wstring Units() const = 0;
    virtual std::vector<std::wstring> IPRems() const = 0;

    virtual bool StDef() const = 0;
    virtual bool IsAl() const = 0;
    virtual bool IsRead() const = 0;
    virtual bool IsSet() const = 0;
    virtual bool IsSlave() const = 0;
    virtual bool IsRO() const = 0;
    virtual bool IsRTC() const = 0;
    virtual bool IsMaNetAdd() const = 0;
    virtual bool IsSlNetAdd() const = 0;
    virtual bool IsBitMain() const = 0;
    virtual bool IsBitSub() const = 0;
    virtual bool IsPad() const = 0;
    virtual bool IsLiquidRequired() const = 0;
    virtual bool IsHotGasRequired() const = 0;
    virtual bool IsRefrigeratingTurbo() const = 0;
    virtual bool IsRefrigeratingBoost() const = 0;
    virtual bool IsOriginatingAddress() const = 0;
    virtual bool IsSerialLeader() const = 0;
    virtual bool IsSerialFollower() const = 0;
};

// A parameter the user sets by hand: set, not read, and neither a slave's copy,
// a sub-bit nor padding.
bool IsUserManualSet(const InstrParPure& par);

// A vector of const pointers: a container of const elements does not compile.
using InstrPars = std::vector<const InstrParPure*>;
using InstrParValues = std::vector<boost::any>;

}  // namespace Dravenco
