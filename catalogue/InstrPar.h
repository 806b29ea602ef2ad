#pragma once
// The parameter catalogue of the older network: every parameter a model can
// have, with its value type, texts, sub-group, remarks and flags, read once at
// start-up and reached by position (parPos) or id. Models list their
// parameters by position; code that handles values asks InstrParPure.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <boost/any.hpp>
#include <boost/archive/xml_wiarchive.hpp>
#include <boost/archive/xml_woarchive.hpp>
#include <xercesc/dom/DOMDocument.hpp>

#include "catalogue/Groups.h"
#include "catalogue/InstrParPure.h"
#include "catalogue/RTTRange.h"

namespace Dravenco {

using parPos = unsigned;

// The 19 flags in the order of the row, each true when its element is present.
enum ParFlag {
    pfStDef, pfIsAl, pfIsRead, pfIsSet, pfIsSlave, pfIsRO, pfIsRTC, pfIsMaNetAdd, pfIsSlNetAdd, pfIsBitMain,
    pfIsBitSub, pfIsPad, pfIsLiquidRequired, pfIsHotGasRequired, pfIsRefrigeratingTurbo, pfIsRefrigeratingBoost,
    pfIsOriginatingAddress, pfIsSerialLeader, pfIsSerialFollower, parFlagCount
};

struct ParXML {
    std::wstring parId;
    std::wstring parTy;  // the type token as written
    int parSt = 0;       // dictionary positions of the three texts
    int parDlg = 0;
    int parUser = 0;
    std::wstring parCMemo;
    std::wstring parSlDy;
    unsigned parSubGroup = 0;  // position in the sub-group table
    std::optional<int32_t> parMult;
    std::optional<double> parMin;
    std::optional<int32_t> parMinRef;
    std::optional<double> parMax;
    std::optional<int32_t> parMaxRef;
    std::optional<double> parDft;
    std::vector<unsigned> parRem;  // positions in the remark table, in document order
    std::array<bool, parFlagCount> flags{};
};

// The table-backed parameter: every operation reads its row afresh, so its
// texts follow the language of the moment.
class IPPXMLRef final : public InstrParPure {
public:
    explicit IPPXMLRef(parPos pos);
    IPPXMLRef(const IPPXMLRef&) = delete;
    IPPXMLRef& operator=(const IPPXMLRef&) = delete;

    const RTTypePure& RTTPure() const override { return *type_; }
    std::wstring ParID() const override;
    std::wstring StText() const override;
    std::wstring DlgText() const override;
    std::wstring UserText() const override;
    std::wstring SlDyText() const override;
    const GroupSubXML& SubGroup() const override;
    // 1 for a row without parMult: a multiplier that changes nothing.
    int ParMult() const override;
    const boost::any MinValue() const override { return type_->MinValue(); }
    const boost::any MaxValue() const override { return type_->MaxValue(); }
    const boost::any DftValue() const override { return type_->DftValue(); }
    std::wstring Units() const override { return type_->Units(); }
    std::vector<std::wstring> IPRems() const override;

    bool StDef() const override { return Flag(pfStDef); }
    bool IsAl() const override { return Flag(pfIsAl); }
    bool IsRead() const override { return Flag(pfIsRead); }
    bool IsSet() const override { return Flag(pfIsSet); }
    bool IsSlave() const override { return Flag(pfIsSlave); }
    bool IsRO() const override { return Flag(pfIsRO); }
    bool IsRTC() const override { return Flag(pfIsRTC); }
    bool IsMaNetAdd() const override { return Flag(pfIsMaNetAdd); }
    bool IsSlNetAdd() const override { return Flag(pfIsSlNetAdd); }
    bool IsBitMain() const override { return Flag(pfIsBitMain); }
    bool IsBitSub() const override { return Flag(pfIsBitSub); }
    bool IsPad() const override { return Flag(pfIsPad); }
    bool IsLiquidRequired() const override { return Flag(pfIsLiquidRequired); }
    bool IsHotGasRequired() const override { return Flag(pfIsHotGasRequired); }
    bool IsRefrigeratingTurbo() const override { return Flag(pfIsRefrigeratingTurbo); }
    bool IsRefrigeratingBoost() const override { return Flag(pfIsRefrigeratingBoost); }
    bool IsOriginatingAddress() const override { return Flag(pfIsOriginatingAddress); }
    bool IsSerialLeader() const override { return Flag(pfIsSerialLeader); }
    bool IsSerialFollower() const override { return Flag(pfIsSerialFollower); }

private:
    bool Flag(ParFlag flag) const;

    parPos pos_;
    std::unique_ptr<RTTRange> type_;
};

// Fills the catalogue from a parsed table; false when there is no document.
bool ParListLoad(const xercesc::DOMDocument* document, bool verbose);
// Reads the table file that the manifest check chooses in folder + "/XML/".
bool LoadParTable(std::wstring folder, bool verbose);

// The ids met again after their first row, as the start-up message lists them.
std::wstring RepeatedParList();
// The first row with the id; ParBadRef without one.
parPos ParPos(const std::wstring& id);
// std::out_of_range for a position beyond the table.
const InstrParPure* ParAt(parPos pos);
const InstrParPure* ParAt(const std::wstring& id);
const ParXML& ParRowAt(parPos pos);
const ParXML& ParRowAt(const std::wstring& id);

// The value type of a row, from its type token, bounds and unit; owned by the
// caller. An unknown token throws "Wrong type in DV::newRTTRange(parPos pos)".
std::unique_ptr<RTTRange> newRTTRange(parPos pos);

// One parameter value in a settings archive: the parameter id as "id", then the
// value's text as "v". Loading refuses, before the value is touched, an id that
// is not the parameter's own and does not share its first three characters.
void serialize(boost::archive::xml_woarchive& archive, const InstrParPure& par, boost::any& value,
               const unsigned int version);
void serialize(boost::archive::xml_wiarchive& archive, const InstrParPure& par, boost::any& value,
               const unsigned int version);

}  // namespace Dravenco
