#pragma once
// The Modbus parameter catalogue: every register or bit a Modbus model can
// have, with its 0-based address, register kind, dialog text, flags and value
// type, read once at start-up from "chkMbp.xml" alone and reached by position
// (mbpPos) or id. Repeated ids load; the first row keeps the id.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include <boost/any.hpp>
#include <boost/archive/xml_wiarchive.hpp>
#include <boost/archive/xml_woarchive.hpp>
#include <xercesc/dom/DOMDocument.hpp>

#include "catalogue/MbpPure.h"
#include "catalogue/RTTRange.h"

namespace Dravenco {

using mbpPos = unsigned;

struct MbpXML {
    std::wstring mbpId;
    std::wstring mbpTy;  // the type token as written
    uint16_t address = 0;  // mbpAdd minus 1, kept to 16 bits
    std::wstring mbpDlg;  // shown as written, not a dictionary token
    std::optional<double> mbpMin;
    std::optional<double> mbpMax;
    std::optional<double> mbpDft;
    bool isAl = false;
    bool isRO = false;
    bool isBit = false;
    bool isNetAdd = false;
};

// The table-backed Modbus parameter; every operation reads its row.
class MbpXMLRef final : public MbpPure {
public:
    explicit MbpXMLRef(mbpPos pos);
    MbpXMLRef(const MbpXMLRef&) = delete;
    MbpXMLRef& operator=(const MbpXMLRef&) = delete;

    const RTTypePure& MRTPure() const override { return *type_; }
    std::wstring MbpID() const override;
    uint16_t Address() const override;
    std::wstring DlgText() const override;
    const boost::any MinValue() const override { return type_->MinValue(); }
    const boost::any MaxValue() const override { return type_->MaxValue(); }
    const boost::any DftValue() const override { return type_->DftValue(); }
    std::wstring Units() const override { return type_->Units(); }
    bool IsAl() const override;
    bool IsRO() const override;
    bool IsBit() const override;
    bool IsNetAdd() const override;

private:
    mbpPos pos_;
    std::unique_ptr<RTTRange> type_;
};

// Fills the catalogue from a parsed table; false when there is no document.
bool MbpListLoad(const xercesc::DOMDocument* document, bool verbose);
bool LoadMbpTable(std::wstring folder, bool verbose);

// The first row with the id; MbpBadRef without one.
mbpPos MbpPos(const std::wstring& id);
// std::out_of_range for a position beyond the table.
const MbpPure& GetMbp(mbpPos pos);
const MbpPure& GetMbp(const std::wstring& id);
const MbpXML& MbpRowAt(mbpPos pos);
const MbpXML& MbpRowAt(const std::wstring& id);

// The value type of a row, owned by the caller. An unknown token throws
// "Wrong type in DV::newMRTRange(mbpPos pos)".
std::unique_ptr<RTTRange> newMRTRange(mbpPos pos);

// "discrete input", "coil", "input register", "holding register"; "" for any other value.
std::wstring MbpT2WS(MbpType type);
// A setting: not read-only.
bool IsSet(const MbpPure& par);
bool SameMbp(const MbpPure* par, const boost::any& a, const boost::any& b);

// One Modbus parameter value in a settings archive: the id as "id", then the
// value's text as "v". Loading refuses another parameter's id before the value
// is touched.
void serialize(boost::archive::xml_woarchive& archive, const MbpPure& par, boost::any& value,
               const unsigned int version);
void serialize(boost::archive::xml_wiarchive& archive, const MbpPure& par, boost::any& value,
               const unsigned int version);

}  // namespace Dravenco
