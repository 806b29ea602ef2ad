/*
 * Keeps the Modbus parameter table in one program-wide store and serves it by position or id.
 * Loading copies each XML row into an MbpXML, indexes its id, and then builds the MbpXMLRef that
 * presents the row as an MbpPure. The reference object holds only a position and its value type,
 * which newMRTRange makes from the row's type token and bounds, so a row must be stored before its
 * reference object is built. Lookups by id go through the index to a position, and the archive
 * functions use the parameter's type to write and read values as text.
 */
#include "catalogue/ModbusPar.h"

#include <functional>
#include <map>
#include <stdexcept>
#include <string_view>
#include <vector>

#include <boost/serialization/nvp.hpp>
#include <boost/serialization/string.hpp>

#include "catalogue/CatalogueErrors.h"
#include "catalogue/CatalogueRow.h"
#include "catalogue/KeyIndex.h"
#include "catalogue/Measures.h"
#include "catalogue/RTTRXML.h"
#include "catalogue/ValueArchive.h"
#include "catalogue/ValueText.h"
#include "core/Assertion.h"
#include "core/ConstFiles.h"
#include "core/ConstUnits.h"
#include "core/ConstXmlNames.h"
#include "core/LogStreams.h"
#include "core/XmlParse.h"
#include "core/XmlRows.h"

namespace Dravenco {

namespace {

// Both vectors share one numbering, and the index maps an id to that same number. The unique_ptr
// keeps each MbpXMLRef at a fixed address even when the vector itself moves its elements.
struct MbpTables {
    std::vector<MbpXML> mbpList;
    std::vector<std::unique_ptr<MbpXMLRef>> mbpPureList;  // the element at p describes row p
    KeyIndex index;                                       // repeated ids are neither listed nor refused
};

// The store is created on first use, so it does not depend on the order in which other statics are
// initialised.
MbpTables& Mbps() {
    static MbpTables tables;
    return tables;
}

using MeasureMaker = std::function<std::unique_ptr<RTTRange>(const MbpXML&, const std::wstring& units)>;

// Bounds from the row when it has them, else the measure's full range; the
// default is 0. Every bound gets the scaling every value of the type gets.
template <typename T>
MeasureMaker Measure(double minimum, double maximum) {
    // The bounds are captured by value because the maker lives on in the static map long after
    // Measure has returned.
    return [=](const MbpXML& row, const std::wstring& units) -> std::unique_ptr<RTTRange> {
        const auto make = [](double number) { return T(number); };
        return std::make_unique<RTTRXML<T>>(RowBound(row.mbpMin, minimum, CX_mbpMin, make),
                                            RowBound(row.mbpMax, maximum, CX_mbpMax, make),
                                            RowBound(row.mbpDft, 0, CX_mbpDft, make), units);
    };
}

// The full ranges are the 16-bit count limits divided by the scale: for I16D1, -32768 / 10 =
// -3276.8 and 32767 / 10 = 3276.7. The string_view keys may refer to literals because those last
// as long as the program.
const std::map<std::wstring_view, MeasureMaker>& Measures() {
    static const std::map<std::wstring_view, MeasureMaker> measures = {
        {L"I16D0", Measure<Msr_I16D0>(-32768, 32767)},  {L"I16D1", Measure<Msr_I16D1>(-3276.8, 3276.7)},
        {L"I16D2", Measure<Msr_I16D2>(-327.68, 327.67)}, {L"I16D3", Measure<Msr_I16D3>(-32.768, 32.767)},
        {L"U16D0", Measure<Msr_U16D0>(0, 65535)},        {L"U16D1", Measure<Msr_U16D1>(0, 6553.5)},
        {L"U16D2", Measure<Msr_U16D2>(0, 655.35)},       {L"U16D3", Measure<Msr_U16D3>(0, 65.535)},
        {L"U8D0U8D0", Measure<Msr_U8D0U8D0>(0, 255000)},
    };
    return measures;
}

// The measure a type token names by its last part.
const MeasureMaker& MeasureOf(std::wstring_view token) {
    for (const auto& [name, make] : Measures()) {
        if (token.ends_with(name)) return make;
    }
    throw std::logic_error("No measure for a Modbus type token in DV::newMRTRange");
}

MbpXML ReadMbpRow(const CatalogueRow& row) {
    MbpXML mbp;
    mbp.mbpId = row.Text(CX_mbpId);
    mbp.mbpTy = row.Text(CX_mbpTy);
    // Counted from 1 and kept to 16 bits: in unsigned arithmetic, so that no number overflows.
    mbp.address = static_cast<uint16_t>(static_cast<unsigned>(LeadingInt(row.Text(CX_mbpAdd))) - 1u);
    mbp.mbpDlg = row.Text(CX_mbpDlg);
    // A bound missing from the row stays an empty optional, which is different from 0: it lets
    // Measure fall back to the full range of the type.
    if (row.Has(CX_mbpMin)) mbp.mbpMin = LeadingDouble(row.Text(CX_mbpMin));
    if (row.Has(CX_mbpMax)) mbp.mbpMax = LeadingDouble(row.Text(CX_mbpMax));
    if (row.Has(CX_mbpDft)) mbp.mbpDft = LeadingDouble(row.Text(CX_mbpDft));
    // For the four flags only row.Has decides; their text is not fetched here.
    mbp.isAl = row.Has(CX_mbpIsAl);
    mbp.isRO = row.Has(CX_mbpIsRO);
    mbp.isBit = row.Has(CX_mbpIsBit);
    mbp.isNetAdd = row.Has(CX_mbpIsNetAdd);
    return mbp;
}

}  // namespace

// The row at pos must already be in the table, because newMRTRange reads it during construction.
MbpXMLRef::MbpXMLRef(mbpPos pos) : pos_(pos), type_(newMRTRange(pos)) {}

std::wstring MbpXMLRef::MbpID() const { return MbpRowAt(pos_).mbpId; }
uint16_t MbpXMLRef::Address() const { return MbpRowAt(pos_).address; }
std::wstring MbpXMLRef::DlgText() const { return MbpRowAt(pos_).mbpDlg; }
bool MbpXMLRef::IsAl() const { return MbpRowAt(pos_).isAl; }
bool MbpXMLRef::IsRO() const { return MbpRowAt(pos_).isRO; }
bool MbpXMLRef::IsBit() const { return MbpRowAt(pos_).isBit; }
bool MbpXMLRef::IsNetAdd() const { return MbpRowAt(pos_).isNetAdd; }

bool MbpListLoad(const xercesc::DOMDocument* document, bool verbose) {
    // Without a document the function returns before clearing anything, so an earlier table stays
    // as it was.
    if (!document) return false;
    const auto rows = TableRows(*document, CX_mbp);
    if (verbose) LogActivity(L"\nModbus parameter list parsed with nr. " + std::to_wstring(rows.size()) + L" elements:\n");
    auto& tables = Mbps();
    // Clearing destroys the MbpXMLRef objects of an earlier load, so pointers and references
    // obtained from GetMbp before a reload must not be used afterwards.
    tables.mbpPureList.clear();
    tables.mbpList.clear();
    tables.index.Clear();
    tables.mbpList.reserve(rows.size());
    tables.mbpPureList.reserve(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const CatalogueRow row(*rows[i], i);
        MbpXML mbp = ReadMbpRow(row);
        if (verbose) {
            LogActivity(L"\tmbpId=" + mbp.mbpId + L"\ttype=" + mbp.mbpTy + L"\tdialog=" + mbp.mbpDlg + L"\tis alarm=" +
                        (mbp.isAl ? L"1" : L"0") + L"\n");
        }
        // The id has to be indexed before the row is moved into the list, since the move may leave
        // mbp.mbpId empty.
        tables.index.Insert(mbp.mbpId, static_cast<unsigned>(i));
        DRAVENCO_ASSERT(tables.mbpList.size() == i, L"Bad mbpList index in DV::MbpListLoad()");
        tables.mbpList.push_back(std::move(mbp));
        DRAVENCO_ASSERT(tables.mbpPureList.size() == i, L"Bad mbpPureList index in DV::MbpListLoad()");
        try {
            // The constructor looks up row i, so this must follow the push into mbpList; in the
            // other order MbpRowAt would throw std::out_of_range.
            tables.mbpPureList.push_back(std::make_unique<MbpXMLRef>(static_cast<mbpPos>(i)));
        } catch (const ValueRefused& refused) {
            row.Refuse(refused);
        }
    }
    if (verbose && !tables.mbpList.empty()) {
        const std::wstring sample = L"EM_M1_9";
        // Falls back to row 0 when the sample id is absent, which is why an empty list is excluded
        // above.
        const MbpXML& shown = tables.mbpList[tables.index.Find(sample).value_or(0)];
        LogActivity(L"\tThe parameter " + sample + L" is: type=" + shown.mbpTy + L" - dialog text=" + shown.mbpDlg +
                    L"\n");
    }
    return true;
}

bool LoadMbpTable(std::wstring folder, bool verbose) {
    // Rows are copied into the table's own strings, so the parsed document is needed only until
    // MbpListLoad returns.
    const auto parsed = ParseXmlFile(folder + CW_XML_chkMbp);
    return MbpListLoad(parsed.Document(), verbose);
}

mbpPos MbpPos(const std::wstring& id) { return Mbps().index.PosOr<MbpBadRef>(id); }
// The checked at() turns a bad position into an exception. An unknown id takes the same path,
// because MbpPos passes MbpBadRef on instead of throwing.
const MbpPure& GetMbp(mbpPos pos) { return *Mbps().mbpPureList.at(pos); }
const MbpPure& GetMbp(const std::wstring& id) { return GetMbp(MbpPos(id)); }
const MbpXML& MbpRowAt(mbpPos pos) { return Mbps().mbpList.at(pos); }
const MbpXML& MbpRowAt(const std::wstring& id) { return MbpRowAt(MbpPos(id)); }

std::unique_ptr<RTTRange> newMRTRange(mbpPos pos) {
    const MbpXML& row = MbpRowAt(pos);
    // The token must equal a listed type in full, and the matching entry also supplies the units.
    // Only then does MeasureOf look at the token's ending, so a type added to the list also needs
    // an ending that Measures knows.
    for (const auto& [type, units] : CA_Mbp_Types) {
        if (row.mbpTy == type) return MeasureOf(type)(row, std::wstring(units));
    }
    throw std::runtime_error("Wrong type in DV::newMRTRange(mbpPos pos)");
}

std::wstring MbpT2WS(MbpType type) {
    switch (type) {
        case mbpDInp: return L"discrete input";
        case mbpCoil: return L"coil";
        case mbpInpR: return L"input register";
        case mbpHldR: return L"holding register";
    }
    // Reached only by a number cast to MbpType that is none of the four kinds.
    return L"";
}

bool IsSet(const MbpPure& par) { return !par.IsRO(); }

bool SameMbp(const MbpPure* par, const boost::any& a, const boost::any& b) { return Same(par->MRTPure(), a, b); }

void serialize(boost::archive::xml_woarchive& archive, const MbpPure& par, boost::any& value,
               const unsigned int /*version*/) {
    // make_nvp binds to a non-const reference, so the id needs a named variable here.
    std::wstring id = par.MbpID();
    archive << boost::serialization::make_nvp("id", id);
    SaveValueText(archive, par.MRTPure(), value);
}

void serialize(boost::archive::xml_wiarchive& archive, const MbpPure& par, boost::any& value,
               const unsigned int /*version*/) {
    std::wstring id;
    // An XML archive is read in the order it was written, so the id must come before the value, as
    // in the saving overload.
    archive >> boost::serialization::make_nvp("id", id);
    DRAVENCO_ASSERT(id == par.MbpID(), L"id==par.MbpID()");
    LoadValueText(archive, par.MRTPure(), value);
}

}  // namespace Dravenco
