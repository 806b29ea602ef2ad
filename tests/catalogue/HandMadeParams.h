/*
 * Answers the two abstract parameter interfaces with fixed results, so that a test builds a
 * parameter from a value type, a few flags and an id. Both classes return the one id for their
 * names and texts, and take minimum, maximum and default from a new value of their type; the
 * Modbus one can also be given a range through Bounds. The value type is shared by pointer and
 * dereferenced without a check, so it must not be null.
 */
#pragma once
// Small hand-made parameters for the codec tests: each carries its own value
// type and the flags a test sets, so no catalogue table is needed.
#include <memory>
#include <stdexcept>
#include <vector>

#include "catalogue/InstrParPure.h"
#include "catalogue/MbpPure.h"

namespace Dravenco::Testing {

// Every flag starts false, so a test names just the ones it sets; designated initialisers must
// follow this declaration order.
struct InstrParFlags {
    bool al = false, read = false, set = false, slave = false, maNetAdd = false, bitSub = false, pad = false;
    bool liquid = false, hotGas = false, turbo = false, boost = false, originating = false;
};

class HandMadeInstrPar : public InstrParPure {
public:
    HandMadeInstrPar(std::shared_ptr<const RTTypePure> type, InstrParFlags flags = {}, std::wstring id = L"p")
        : type_(std::move(type)), flags_(flags), id_(std::move(id)) {}

    const RTTypePure& RTTPure() const override { return *type_; }
    std::wstring ParID() const override { return id_; }
    std::wstring StText() const override { return id_; }
    std::wstring DlgText() const override { return id_; }
    std::wstring UserText() const override { return id_; }
    std::wstring SlDyText() const override { return id_; }
    // The interface wants a reference and there is no sub-group to refer to, so code that asks for
    // one ends in a logic_error.
    const GroupSubXML& SubGroup() const override { throw std::logic_error("HandMadeInstrPar has no sub-group"); }
    int ParMult() const override { return 1; }
    // Minimum, maximum and default are the same new value, so the range is a single point.
    const boost::any MinValue() const override { return type_->NewValue(); }
    const boost::any MaxValue() const override { return type_->NewValue(); }
    const boost::any DftValue() const override { return type_->NewValue(); }
    std::wstring Units() const override { return L"/"; }
    std::vector<std::wstring> IPRems() const override { return {}; }

    // The queries that InstrParFlags has no member for, such as this one and IsRO, are fixed at
    // false.
    bool StDef() const override { return false; }
    bool IsAl() const override { return flags_.al; }
    bool IsRead() const override { return flags_.read; }
    bool IsSet() const override { return flags_.set; }
    bool IsSlave() const override { return flags_.slave; }
    bool IsRO() const override { return false; }
    bool IsRTC() const override { return false; }
    bool IsMaNetAdd() const override { return flags_.maNetAdd; }
    bool IsSlNetAdd() const override { return false; }
    bool IsBitMain() const override { return false; }
    bool IsBitSub() const override { return flags_.bitSub; }
    bool IsPad() const override { return flags_.pad; }
    bool IsLiquidRequired() const override { return flags_.liquid; }
    bool IsHotGasRequired() const override { return flags_.hotGas; }
    bool IsRefrigeratingTurbo() const override { return flags_.turbo; }
    bool IsRefrigeratingBoost() const override { return flags_.boost; }
    bool IsOriginatingAddress() const override { return flags_.originating; }
    bool IsSerialLeader() const override { return false; }
    bool IsSerialFollower() const override { return false; }

private:
    // Shared ownership keeps the type alive as long as the parameter, which is how long the
    // reference from RTTPure may be used.
    std::shared_ptr<const RTTypePure> type_;
    InstrParFlags flags_;
    std::wstring id_;
};

struct MbpFlags {
    bool al = false, ro = false, bit = false, netAdd = false;
};

class HandMadeMbp : public MbpPure {
public:
    HandMadeMbp(std::shared_ptr<const RTTypePure> type, uint16_t address, MbpFlags flags = {}, std::wstring id = L"m")
        : type_(std::move(type)), address_(address), flags_(flags), id_(std::move(id)) {}
    // The range is a new value's alone unless a test gives one.
    void Bounds(boost::any min, boost::any max) { min_ = std::move(min), max_ = std::move(max); }

    const RTTypePure& MRTPure() const override { return *type_; }
    std::wstring MbpID() const override { return id_; }
    uint16_t Address() const override { return address_; }
    std::wstring DlgText() const override { return id_; }
    // Each bound falls back on its own: an empty any counts as not given, so Bounds with one empty
    // argument leaves that side at a new value.
    const boost::any MinValue() const override { return min_.empty() ? type_->NewValue() : min_; }
    const boost::any MaxValue() const override { return max_.empty() ? type_->NewValue() : max_; }
    const boost::any DftValue() const override { return type_->NewValue(); }
    std::wstring Units() const override { return L"/"; }
    bool IsAl() const override { return flags_.al; }
    bool IsRO() const override { return flags_.ro; }
    bool IsBit() const override { return flags_.bit; }
    bool IsNetAdd() const override { return flags_.netAdd; }

private:
    std::shared_ptr<const RTTypePure> type_;
    uint16_t address_;
    MbpFlags flags_;
    std::wstring id_;
    boost::any min_, max_;
};

}  // namespace Dravenco::Testing
