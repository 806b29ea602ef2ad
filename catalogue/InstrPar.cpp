#include "catalogue/InstrPar.h"

#include <cmath>
#include <functional>
#include <limits>
#include <stdexcept>

#include <boost/serialization/nvp.hpp>
#include <boost/serialization/string.hpp>

#include "catalogue/CatalogueErrors.h"
#include "catalogue/KeyIndex.h"
#include "catalogue/Measures.h"
#include "catalogue/RTTRXML.h"
#include "catalogue/CatalogueRow.h"
#include "catalogue/ValueArchive.h"
#include "core/Assertion.h"
#include "core/ConstFiles.h"
#include "core/Dictionary.h"
#include "core/LogStreams.h"
#include "core/Manifest.h"
#include "core/TextConvert.h"
#include "core/XmlParse.h"
#include "core/XmlRows.h"

namespace Dravenco {

namespace {

const wchar_t* const kParFlagElements[parFlagCount] = {
    L"parIsDSt", L"parIsAl", L"parIsRead", L"parIsSet", L"parIsSlave", L"parIsRO", L"parIsRTC",
    L"parIsMaNetAdd", L"parIsSlNetAdd", L"parIsBitMain", L"parIsBitSub", L"parIsPad", L"parIsLiquidRequired",
    L"parIsHotGasRequired", L"parIsRefrigeratingTurbo", L"parIsRefrigeratingBoost", L"parIsOriginatingAddress",
    L"parIsSerialLeader", L"parIsSerialFollower",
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
    if (std::isnan(number)) return 0;
    if (number <= static_cast<double>(std::numeric_limits<long long>::min())) return std::numeric_limits<long long>::min();
    if (number >= static_cast<double>(std::numeric_limits<long long>::max())) return std::numeric_limits<long long>::max();
    return static_cast<long long>(number);
}

// Each bound from the row when it has one, else from the type's default, made
// into the measure the same way.
template <typename T, typename Make>
std::unique_ptr<RTTRange> Ranged(const ParXML& row, double minimum, double maximum, double deflt,
                                 const std::wstring& units, Make make) {
    return std::make_unique<RTTRXML<T>>(make(row.parMin.value_or(minimum)), make(row.parMax.value_or(maximum)),
                                        make(row.parDft.value_or(deflt)), units);
}

template <typename T>
std::unique_ptr<RTTRange> Encoded(const ParXML& row, double minimum, double maximum, double deflt,
                                  const std::wstring& units) {
    return Ranged<T>(row, minimum, maximum, deflt, units, [](double number) { return T(number); });
}

template <typename T>
std::unique_ptr<RTTRange> Counted(const ParXML& row, double minimum, double maximum, const std::wstring& units) {
    return Ranged<T>(row, minimum, maximum, 0, units, [](double number) { return T(TruncatedInt64(number)); });
}

using RangeMaker = std::function<std::unique_ptr<RTTRange>(const ParXML&)>;

struct TypeToken {
    const wchar_t* token;
    RangeMaker make;
};

// The tokens in the order they are tried; the first that matches builds the type.
const std::vector<TypeToken>& TypeTokens() {
    static const std::vector<TypeToken> tokens = {
        {L"Tper", [](const ParXML& r) { return Encoded<Temper>(r, -55, 145, -55, L"\u00B0C"); }},
        {L"Hmty", [](const ParXML& r) { return Encoded<Humidity>(r, 0, 100, 0, L"%"); }},
        {L"Prsr", [](const ParXML& r) { return Encoded<Pressure>(r, 0, 30, 0, L"bar"); }},
        {L"Ethyl", [](const ParXML& r) { return Encoded<Ethylene>(r, 0, 100, 0, L"ppm*10"); }},
        {L"TperD", [](const ParXML& r) { return Encoded<TemperDiff>(r, -200, 200, 0, L"\u00B0C"); }},
        {L"HmtyD", [](const ParXML& r) { return Encoded<HumidityDiff>(r, -100, 100, 0, L"%"); }},
        {L"PrsrD", [](const ParXML& r) { return Encoded<PressureDiff>(r, -30, 30, 0, L"bar"); }},
        {L"EthylD", [](const ParXML& r) { return Encoded<EthyleneDiff>(r, -100, 100, 0, L"ppm*10"); }},
        {L"Bit", [](const ParXML& r) {
             return Ranged<bool>(r, 0, 1, 0, L"/", [](double number) { return number != 0; });
         }},
        {L"UChr", [](const ParXML& r) { return Counted<CharOne>(r, 0, 255, L"/"); }},
        {L"Del3", [](const ParXML& r) { return Counted<Delay3>(r, 0, 16777215, L"dd hh:mm:ss"); }},
        {L"Dy3", [](const ParXML& r) { return Counted<Dy3>(r, 0, 16777215, L"/"); }},
        {L"UInt16", [](const ParXML& r) { return Encoded<UInt16Measure>(r, 0, 65535, 0, L"/"); }},
        {L"Perc", [](const ParXML& r) { return Encoded<Percent>(r, 0, 100, 0, L"%"); }},
        {L"PercD", [](const ParXML& r) { return Encoded<PercentDiff>(r, -100, 100, 0, L"%"); }},
        {L"Hours", [](const ParXML& r) { return Encoded<HourCounter>(r, 0, 4294967295.0, 0, L"h...h:mm:ss"); }},
        {L"kWU16D3", [](const ParXML& r) { return Encoded<Msr_kWU16D3>(r, 0, 65.535, 0, L"kW"); }},
        {L"MWhU16D2", [](const ParXML& r) { return Encoded<Msr_MWhU16D2>(r, 0, 655.35, 0, L"MWh"); }},
        {L"kWhU16D0", [](const ParXML& r) { return Encoded<Msr_kWhU16D0>(r, 0, 65535, 0, L"kWh"); }},
        {L"HzI16D2", [](const ParXML& r) { return Encoded<Msr_HzI16D2>(r, -327.68, 327.67, 0, L"Hz"); }},
        {L"AU16D2", [](const ParXML& r) { return Encoded<Msr_AU16D2>(r, 0, 655.35, 0, L"A"); }},
        {L"VU16D1", [](const ParXML& r) { return Encoded<Msr_VU16D1>(r, 0, 6553.5, 0, L"V"); }},
    };
    return tokens;
}

ParXML ReadParRow(const CatalogueRow& row, bool verbose) {
    ParXML par;
    par.parId = row.Text(L"parId");
    par.parTy = row.Text(L"parTy");
    par.parSt = TokenPos(row.Text(L"parSt"));
    par.parDlg = TokenPos(row.Text(L"parDlg"));
    par.parUser = TokenPos(row.Text(L"parUser"));
    par.parCMemo = row.Text(L"parCMemo");
    par.parSlDy = row.Text(L"parSlDy");
    par.parSubGroup = GroupSubPos(row.Text(L"parSubGroup"));
    if (row.Has(L"parMult")) par.parMult = LeadingInt(row.Text(L"parMult"));
    if (row.Has(L"parMin")) par.parMin = LeadingDouble(row.Text(L"parMin"));
    if (row.Has(L"parMinRef")) par.parMinRef = LeadingInt(row.Text(L"parMinRef"));
    if (row.Has(L"parMax")) par.parMax = LeadingDouble(row.Text(L"parMax"));
    if (row.Has(L"parMaxRef")) par.parMaxRef = LeadingInt(row.Text(L"parMaxRef"));
    if (row.Has(L"parDft")) par.parDft = LeadingDouble(row.Text(L"parDft"));
    const auto rems = row.Texts(L"parRem");
    if (verbose) LogActivity(L"\nRem list parsed with nr. " + std::to_wstring(rems.size()) + L" elements:\n");
    for (const auto& rem : rems) par.parRem.push_back(RemPos(rem));
    for (int flag = 0; flag < parFlagCount; ++flag) par.flags[flag] = row.Has(kParFlagElements[flag]);
    return par;
}

}  // namespace

IPPXMLRef::IPPXMLRef(parPos pos) : pos_(pos), type_(newRTTRange(pos)) {}

std::wstring IPPXMLRef::ParID() const { return ParRowAt(pos_).parId; }
std::wstring IPPXMLRef::StText() const { return TranslateAt(ParRowAt(pos_).parSt); }
std::wstring IPPXMLRef::DlgText() const { return TranslateAt(ParRowAt(pos_).parDlg); }
std::wstring IPPXMLRef::UserText() const { return TranslateAt(ParRowAt(pos_).parUser); }
std::wstring IPPXMLRef::SlDyText() const { return ParRowAt(pos_).parSlDy; }
const GroupSubXML& IPPXMLRef::SubGroup() const { return GroupSubAt(ParRowAt(pos_).parSubGroup); }
int IPPXMLRef::ParMult() const { return ParRowAt(pos_).parMult.value_or(1); }
bool IPPXMLRef::Flag(ParFlag flag) const { return ParRowAt(pos_).flags[flag]; }

std::vector<std::wstring> IPPXMLRef::IPRems() const {
    std::vector<std::wstring> texts;
    for (unsigned rem : ParRowAt(pos_).parRem) texts.push_back(TranslateAt(RemAt(rem).remUser));
    return texts;
}

bool ParListLoad(const xercesc::DOMDocument* document, bool verbose) {
    if (!document) return false;
    const auto rows = TableRows(*document, L"param");
    if (verbose) LogActivity(L"\nParam list parsed with nr. " + std::to_wstring(rows.size()) + L" elements:\n");
    auto& tables = Pars();
    tables.parPureList.clear();
    tables.parList.Clear();
    tables.parList.rows.reserve(rows.size());
    tables.parPureList.reserve(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        ParXML par = ReadParRow(CatalogueRow(*rows[i], i), verbose);
        if (verbose) {
            LogActivity(L"\tparId=" + par.parId + L"\ttype=" + par.parTy + L"\tstatus=" + IntToWStr(par.parSt) +
                        L"\tis default=" + (par.flags[pfStDef] ? L"1" : L"0") + L"\tis alarm=" +
                        (par.flags[pfIsAl] ? L"1" : L"0") + L"\n");
        }
        const std::wstring id = par.parId;
        tables.parList.Add(id, std::move(par));
        tables.parPureList.push_back(std::make_unique<IPPXMLRef>(static_cast<parPos>(i)));
    }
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
const InstrParPure* ParAt(parPos pos) { return Pars().parPureList.at(pos).get(); }
const InstrParPure* ParAt(const std::wstring& id) { return ParAt(ParPos(id)); }
const ParXML& ParRowAt(parPos pos) { return Pars().parList.rows.at(pos); }
const ParXML& ParRowAt(const std::wstring& id) { return ParRowAt(ParPos(id)); }

std::unique_ptr<RTTRange> newRTTRange(parPos pos) {
    const ParXML& row = ParRowAt(pos);
    for (const auto& type : TypeTokens()) {
        if (row.parTy == type.token) return type.make(row);
    }
    throw std::runtime_error("Wrong type in DV::newRTTRange(parPos pos)");
}

namespace {

// A settings file stays readable when a parameter's id changed after its third character.
void CheckArchivedParId(const std::wstring& id, const InstrParPure& par) {
    const std::wstring parId = par.ParID();
    const bool agree = id == parId || (id.size() >= 3 && parId.size() >= 3 && id.compare(0, 3, parId, 0, 3) == 0);
    DRAVENCO_ASSERT(agree, L"id==par.ParID() is required, at least for the first three chars! Instead id==" + id +
                               L" and par.ParID()==" + parId);
}

}  // namespace

void serialize(boost::archive::xml_woarchive& archive, const InstrParPure& par, boost::any& value,
               const unsigned int /*version*/) {
    std::wstring id = par.ParID();
    archive << boost::serialization::make_nvp("id", id);
    SaveValueText(archive, par.RTTPure(), value);
}

void serialize(boost::archive::xml_wiarchive& archive, const InstrParPure& par, boost::any& value,
               const unsigned int /*version*/) {
    std::wstring id;
    archive >> boost::serialization::make_nvp("id", id);
    CheckArchivedParId(id, par);
    LoadValueText(archive, par.RTTPure(), value);
}

}  // namespace Dravenco
