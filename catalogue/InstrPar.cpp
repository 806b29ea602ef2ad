/*
 * Reads the parameter catalogue into rows and builds for each row a view object with its value
 * range. The range comes from the row's type name: newRTTRange finds the type's units, then a
 * maker that combines the row's own bounds with the type's defaults. Since a view reads its row
 * while it is constructed, the row has to be stored first. Texts are kept as dictionary positions
 * and translated when asked for. The two serialize functions save and load one value together with
 * its parameter's id.
 */
#include "catalogue/InstrPar.h"

#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <stdexcept>
#include <string_view>

#include <boost/serialization/nvp.hpp>
#include <boost/serialization/string.hpp>

#include "catalogue/CatalogueErrors.h"
#include "catalogue/CatalogueRow.h"
#include "catalogue/KeyIndex.h"
#include "catalogue/Measures.h"
#include "catalogue/RTTRXML.h"
#include "catalogue/ValueArchive.h"
#include "core/Assertion.h"
#include "core/ConstFiles.h"
#include "core/ConstUnits.h"
#include "core/ConstXmlNames.h"
#include "core/Dictionary.h"
#include "core/LogStreams.h"
#include "core/Manifest.h"
#include "core/TextConvert.h"
#include "core/XmlParse.h"
#include "core/XmlRows.h"

namespace Dravenco {

namespace {

// The place in this list is the flag's number, so the order must follow ParFlag. A flag added
// there needs its element name at the same place here, or ReadParRow would follow a null pointer.
// Only addresses are kept, so the strings need not be constructed yet when this table is set up.
const std::wstring* const kParFlagElements[parFlagCount] = {
    &CX_parIsDSt,          &CX_parIsAl,          &CX_parIsRead,           &CX_parIsSet,
    &CX_parIsSlave,        &CX_parIsRO,          &CX_parIsRTC,            &CX_parIsMaNetAdd,
    &CX_parIsSlNetAdd,     &CX_parIsBitMain,     &CX_parIsBitSub,         &CX_parIsPad,
    &CX_parIsLiquidRequired, &CX_parIsHotGasRequired, &CX_parIsRefrigeratingTurbo, &CX_parIsRefrigeratingBoost,
    &CX_parIsOriginatingAddress, &CX_parIsSerialLeader, &CX_parIsSerialFollower,
};

struct ParTables {
    KeyedRows<ParXML> parList;
    std::vector<std::unique_ptr<IPPXMLRef>> parPureList;  // the element at p describes row p
};

ParTables& Pars() {
    static ParTables tables;
    return tables;
}

// Truncated toward zero; a number beyond 64 bits is held at the nearest end.
long long TruncatedInt64(double number) {
    // NaN has to go first: it fails both comparisons below, and converting it to an integer is
    // undefined.
    if (std::isnan(number)) return 0;
    if (number <= static_cast<double>(std::numeric_limits<long long>::min())) return std::numeric_limits<long long>::min();
    // The largest 64-bit integer, 9223372036854775807, becomes 9223372036854775808.0 as a double,
    // one too many to convert back. The comparison therefore includes equality.
    if (number >= static_cast<double>(std::numeric_limits<long long>::max())) return std::numeric_limits<long long>::max();
    return static_cast<long long>(number);
}

// Each bound from the row when it has one, else from the type's default, made
// into the measure the same way.
template <typename T, typename Make>
std::unique_ptr<RTTRange> Ranged(const ParXML& row, double minimum, double maximum, double deflt,
                                 const std::wstring& units, Make make) {
    // The three bounds are settled one by one. A UChr row that gives only a maximum of 100 gets
    // the range 0 to 100 with default 0.
    return std::make_unique<RTTRXML<T>>(RowBound(row.parMin, minimum, CX_parMin, make),
                                        RowBound(row.parMax, maximum, CX_parMax, make),
                                        RowBound(row.parDft, deflt, CX_parDft, make), units);
}

using RangeMaker = std::function<std::unique_ptr<RTTRange>(const ParXML&, const std::wstring& units)>;

template <typename T>
RangeMaker Encoded(double minimum, double maximum, double deflt) {
    // The limits are captured by value, because the maker is kept in a static map long after this
    // call has returned.
    return [=](const ParXML& row, const std::wstring& units) {
        return Ranged<T>(row, minimum, maximum, deflt, units, [](double number) { return T(number); });
    };
}

// Delays, plain counts and bytes take the number truncated toward zero.
template <typename T>
RangeMaker Counted(double maximum) {
    // Minimum and default are 0 for these types unless the row says otherwise; a bound written as
    // 12.9 counts as 12.
    return [=](const ParXML& row, const std::wstring& units) {
        return Ranged<T>(row, 0, maximum, 0, units, [](double number) { return T(TruncatedInt64(number)); });
    };
}

// Maps a type name to the maker of its range. The keys are views of string literals, which last as
// long as the program. Ethyl and Perc share the limits of Hmty, and EthylD and PercD those of
// HmtyD, so a change to one of those constants moves three types at once.
const std::map<std::wstring_view, RangeMaker>& RangeMakers() {
    static const std::map<std::wstring_view, RangeMaker> makers = {
        {L"Tper", Encoded<Temper>(CD_Tper_Min, CD_Tper_Max, CD_Tper_Dft)},
        {L"Hmty", Encoded<Humidity>(CD_Hmty_Min, CD_Hmty_Max, CD_Hmty_Dft)},
        {L"Prsr", Encoded<Pressure>(CD_Prsr_Min, CD_Prsr_Max, CD_Prsr_Dft)},
        {L"Ethyl", Encoded<Ethylene>(CD_Hmty_Min, CD_Hmty_Max, CD_Hmty_Dft)},
        {L"TperD", Encoded<TemperDiff>(CD_TperD_Min, CD_TperD_Max, CD_TperD_Dft)},
        {L"HmtyD", Encoded<HumidityDiff>(CD_HmtyD_Min, CD_HmtyD_Max, CD_HmtyD_Dft)},
        {L"PrsrD", Encoded<PressureDiff>(CD_PrsrD_Min, CD_PrsrD_Max, CD_PrsrD_Dft)},
        {L"EthylD", Encoded<EthyleneDiff>(CD_HmtyD_Min, CD_HmtyD_Max, CD_HmtyD_Dft)},
        {L"Bit", [](const ParXML& row, const std::wstring& units) {
             // Any number other than 0 means true, so a bound of 2 reads the same as 1.
             return Ranged<bool>(row, 0, 1, 0, units, [](double number) { return number != 0; });
         }},
        {L"UChr", Counted<CharOne>(255)},
        {L"Del3", Counted<Delay3>(16777215)},
        {L"Dy3", Counted<Dy3>(16777215)},
        {L"UInt16", Encoded<UInt16Measure>(0, 65535, 0)},
        {L"Perc", Encoded<Percent>(CD_Hmty_Min, CD_Hmty_Max, CD_Hmty_Dft)},
        {L"PercD", Encoded<PercentDiff>(CD_HmtyD_Min, CD_HmtyD_Max, CD_HmtyD_Dft)},
        {L"Hours", Encoded<HourCounter>(0, 4294967295.0, 0)},
        {L"kWU16D3", Encoded<Msr_kWU16D3>(0, 65.535, 0)},
        {L"MWhU16D2", Encoded<Msr_MWhU16D2>(0, 655.35, 0)},
        {L"kWhU16D0", Encoded<Msr_kWhU16D0>(0, 65535, 0)},
        {L"HzI16D2", Encoded<Msr_HzI16D2>(-327.68, 327.67, 0)},
        {L"AU16D2", Encoded<Msr_AU16D2>(0, 655.35, 0)},
        {L"VU16D1", Encoded<Msr_VU16D1>(0, 6553.5, 0)},
    };
    return makers;
}

ParXML ReadParRow(const CatalogueRow& row, bool verbose) {
    ParXML par;
    par.parId = row.Text(CX_parId);
    par.parTy = row.Text(CX_parTy);
    par.parSt = TokenPos(row.Text(CX_parSt));
    par.parDlg = TokenPos(row.Text(CX_parDlg));
    par.parUser = TokenPos(row.Text(CX_parUser));
    par.parCMemo = row.Text(CX_parCMemo);
    par.parSlDy = row.Text(CX_parSlDy);
    // Sub-groups, like the remarks below, are turned into positions while the row is read, so
    // their tables have to be loaded before this one.
    par.parSubGroup = GroupSubPos(row.Text(CX_parSubGroup));
    if (row.Has(CX_parMult)) par.parMult = LeadingInt(row.Text(CX_parMult));
    // An element that is missing leaves its field without a value, which is not the same as 0: a
    // minimum of 0 is used as given, while a missing one falls back to the type's.
    if (row.Has(CX_parMin)) par.parMin = LeadingDouble(row.Text(CX_parMin));
    if (row.Has(CX_parMinRef)) par.parMinRef = LeadingInt(row.Text(CX_parMinRef));
    if (row.Has(CX_parMax)) par.parMax = LeadingDouble(row.Text(CX_parMax));
    if (row.Has(CX_parMaxRef)) par.parMaxRef = LeadingInt(row.Text(CX_parMaxRef));
    if (row.Has(CX_parDft)) par.parDft = LeadingDouble(row.Text(CX_parDft));
    const auto rems = row.Texts(CX_parRem);
    if (verbose) LogActivity(L"\nRem list parsed with nr. " + std::to_wstring(rems.size()) + L" elements:\n");
    for (const auto& rem : rems) par.parRem.push_back(RemPos(rem));
    // A flag is set by what Has reports for its element; no text is read for it.
    for (int flag = 0; flag < parFlagCount; ++flag) par.flags[flag] = row.Has(*kParFlagElements[flag]);
    return par;
}

}  // namespace

// The range is built once, here, from the row already stored at this position.
IPPXMLRef::IPPXMLRef(parPos pos) : pos_(pos), type_(newRTTRange(pos)) {}

std::wstring IPPXMLRef::ParID() const { return ParRowAt(pos_).parId; }
std::wstring IPPXMLRef::StText() const { return TranslateAt(ParRowAt(pos_).parSt); }
std::wstring IPPXMLRef::DlgText() const { return TranslateAt(ParRowAt(pos_).parDlg); }
std::wstring IPPXMLRef::UserText() const { return TranslateAt(ParRowAt(pos_).parUser); }
std::wstring IPPXMLRef::SlDyText() const { return ParRowAt(pos_).parSlDy; }
const GroupSubXML& IPPXMLRef::SubGroup() const { return GroupSubAt(ParRowAt(pos_).parSubGroup); }
// A row without a multiplier counts as 1.
int IPPXMLRef::ParMult() const { return ParRowAt(pos_).parMult.value_or(1); }
bool IPPXMLRef::Flag(ParFlag flag) const { return ParRowAt(pos_).flags[flag]; }

// The remarks come in the order of the row's elements and are translated at each call, so they
// follow the current language.
std::vector<std::wstring> IPPXMLRef::IPRems() const {
    std::vector<std::wstring> texts;
    for (unsigned rem : ParRowAt(pos_).parRem) texts.push_back(TranslateAt(RemAt(rem).remUser));
    return texts;
}

bool ParListLoad(const xercesc::DOMDocument* document, bool verbose) {
    if (!document) return false;
    const auto rows = TableRows(*document, CX_param);
    if (verbose) LogActivity(L"\nParam list parsed with nr. " + std::to_wstring(rows.size()) + L" elements:\n");
    auto& tables = Pars();
    // Clearing the views ends every pointer that ParAt gave out before, so a reload must not
    // happen while one is still held.
    tables.parPureList.clear();
    tables.parList.Clear();
    tables.parList.rows.reserve(rows.size());
    tables.parPureList.reserve(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const CatalogueRow row(*rows[i], i);
        ParXML par = ReadParRow(row, verbose);
        if (verbose) {
            LogActivity(L"\tparId=" + par.parId + L"\ttype=" + par.parTy + L"\tstatus=" + IntToWStr(par.parSt) +
                        L"\tis default=" + (par.flags[pfStDef] ? L"1" : L"0") + L"\tis alarm=" +
                        (par.flags[pfIsAl] ? L"1" : L"0") + L"\n");
        }
        // The id is copied because the row is moved in the same call that takes the key; a
        // reference to par.parId could be emptied before it is used.
        const std::wstring id = par.parId;
        // Every pass must add exactly one row, even for a repeated id, since the view below is
        // built for position i.
        tables.parList.Add(id, std::move(par));
        // Building the view converts the row's bounds, and a number that the type refuses surfaces
        // here. It is passed to the row reader, which was given the element and its number.
        try {
            tables.parPureList.push_back(std::make_unique<IPPXMLRef>(static_cast<parPos>(i)));
        } catch (const ValueRefused& refused) {
            row.Refuse(refused);
        }
    }
    // The table must have a row, because the sample is taken by plain indexing.
    if (verbose && !tables.parList.rows.empty()) {
        const std::wstring sample = L"er";
        const ParXML& shown = tables.parList.rows[tables.parList.SamplePos(sample)];
        LogActivity(L"\tThe parameter " + sample + L" is: type=" + shown.parTy + L" - status text=" +
                    TranslateAt(shown.parSt) + L"\n");
    }
    return true;
}

bool LoadParTable(std::wstring folder, bool verbose) {
    const auto parsed = ParseXmlFile(ChooseXmlFile(folder + CW_XML_chkParam, folder + CW_XML_tblParam));
    return ParListLoad(parsed.Document(), verbose);
}

std::wstring RepeatedParList() { return RepetitionList(Pars().parList.repeated); }
parPos ParPos(const std::wstring& id) { return Pars().parList.index.PosOr<ParBadRef>(id); }
// A position beyond the table throws std::out_of_range. The table keeps ownership of the object.
const InstrParPure* ParAt(parPos pos) { return Pars().parPureList.at(pos).get(); }
const InstrParPure* ParAt(const std::wstring& id) { return ParAt(ParPos(id)); }
const ParXML& ParRowAt(parPos pos) { return Pars().parList.rows.at(pos); }
const ParXML& ParRowAt(const std::wstring& id) { return ParRowAt(ParPos(id)); }

// Each call makes a new range that belongs to the caller. A type must stand in two places: if
// CA_Par_Types lacks it, the runtime_error below is thrown; if only RangeMakers lacks it, at
// throws std::out_of_range.
std::unique_ptr<RTTRange> newRTTRange(parPos pos) {
    const ParXML& row = ParRowAt(pos);
    for (const auto& [type, units] : CA_Par_Types) {
        if (row.parTy == type) return RangeMakers().at(type)(row, std::wstring(units));
    }
    throw std::runtime_error("Wrong type in DV::newRTTRange(parPos pos)");
}

namespace {

// A settings file stays readable when a parameter's id changed after its third character.
void CheckArchivedParId(const std::wstring& id, const InstrParPure& par) {
    const std::wstring parId = par.ParID();
    // Ids abc1 and abc2 agree, while an id shorter than three characters, such as er, must match
    // exactly.
    const bool agree = id == parId || (id.size() >= 3 && parId.size() >= 3 && id.compare(0, 3, parId, 0, 3) == 0);
    DRAVENCO_ASSERT(agree, L"id==par.ParID() is required, at least for the first three chars! Instead id==" + id +
                               L" and par.ParID()==" + parId);
}

}  // namespace

void serialize(boost::archive::xml_woarchive& archive, const InstrParPure& par, boost::any& value,
               const unsigned int /*version*/) {
    // The id is written before the value, and the loading function reads them in the same order;
    // changing one side alone would make existing files unreadable.
    std::wstring id = par.ParID();
    archive << boost::serialization::make_nvp("id", id);
    SaveValueText(archive, par.RTTPure(), value);
}

void serialize(boost::archive::xml_wiarchive& archive, const InstrParPure& par, boost::any& value,
               const unsigned int /*version*/) {
    std::wstring id;
    archive >> boost::serialization::make_nvp("id", id);
    // The stored id does not select the parameter, which the caller has already chosen; it is only
    // compared with it. The check comes before the value is loaded, because the text is read
    // according to this parameter's type.
    CheckArchivedParId(id, par);
    LoadValueText(archive, par.RTTPure(), value);
}

}  // namespace Dravenco
