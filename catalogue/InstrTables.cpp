/*
 * Reads the five tables into one shared state and answers lookups from it. References between
 * tables are resolved from keys to positions while loading, so later access is plain indexing.
 * Alarms and models are therefore read before the lists that refer to them, and the parameter and
 * command catalogues must already be filled, because their positions are looked up too. A model
 * object holds just its row position and goes back to the shared state on each call, fetching
 * parameters, commands and alarm texts through the stored positions.
 */
#include "catalogue/InstrTables.h"

#include <functional>
#include <memory>

#include "catalogue/CatalogueErrors.h"
#include "catalogue/CatalogueRow.h"
#include "catalogue/InstrCommand.h"
#include "catalogue/KeyIndex.h"
#include "core/ConstFiles.h"
#include "core/ConstXmlNames.h"
#include "core/Dictionary.h"
#include "core/LogStreams.h"
#include "core/Manifest.h"
#include "core/TextConvert.h"
#include "core/XmlParse.h"
#include "core/XmlRows.h"

namespace Dravenco {

namespace {

// One model row with its three lists, which hold positions in the parameter, command and alarm
// tables in document order.
struct InstrModel {
    InstrXML row;
    std::vector<parPos> pars;
    std::vector<unsigned> coms;
    std::vector<unsigned> als;
    // Held by pointer, so the object that GetInstr refers to keeps its address when the
    // surrounding vector moves its elements.
    std::unique_ptr<Instr_XML> model;
};

struct InstrTablesState {
    std::vector<AlarmXML> alarms;
    KeyIndex alarmIndex;
    std::vector<InstrModel> models;
    // Runs parallel to models, so one index fits both; a repeated code appears here once for each
    // of its rows.
    std::vector<std::wstring> codes;  // what InstrTable hands out
    KeyIndex modelIndex;
    std::vector<std::wstring> repeatedCodes;
};

// Created on first use, so there is no dependence on the initialization order of other static
// objects.
InstrTablesState& State() {
    static InstrTablesState state;
    return state;
}

std::wstring PosText(unsigned pos) { return UIntToWStr(pos); }

void ReadAlarms(const xercesc::DOMDocument& document, bool verbose) {
    auto& state = State();
    const auto rows = TableRows(document, CX_alarm);
    if (verbose) LogActivity(L"\nAlarm list parsed with nr. " + std::to_wstring(rows.size()) + L" elements:\n");
    state.alarms.clear();
    state.alarmIndex.Clear();
    state.alarms.reserve(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const CatalogueRow row(*rows[i], i);
        AlarmXML alarm;
        alarm.alId = row.Text(CX_alId);
        const std::wstring token = row.Text(CX_alText);
        if (verbose) LogActivity(L"\talId=" + alarm.alId + L"\talText=" + token + L"\n");
        alarm.alText = TokenPos(token);
        // A repeated alarm id stops the load, unlike a repeated model code, which is merely
        // recorded. The throw comes before the row is stored, so index positions and vector
        // positions agree for the rows already read.
        if (!state.alarmIndex.Insert(alarm.alId, static_cast<unsigned>(i))) throw AlBadRef();
        state.alarms.push_back(std::move(alarm));
    }
    if (verbose && !state.alarms.empty()) {
        const std::wstring sample = L"alNone";
        // Falls back to the first row when the sample id is missing, which is why the block is
        // skipped for an empty table.
        const unsigned pos = state.alarmIndex.Find(sample).value_or(0);
        LogActivity(L"\tThe alarm " + sample + L" is: id=" + state.alarms[pos].alId + L" - position=" + PosText(pos) +
                    L"\n");
    }
}

void ReadModels(const xercesc::DOMDocument& document, bool verbose) {
    auto& state = State();
    const auto rows = TableRows(document, CX_instrument);
    if (verbose) LogActivity(L"\nInstrument list parsed with nr. " + std::to_wstring(rows.size()) + L" elements:\n");
    // Destroys the model objects of an earlier load, so references from GetInstr must not be kept
    // across a new one.
    state.models.clear();
    state.codes.clear();
    state.modelIndex.Clear();
    state.repeatedCodes.clear();
    state.models.resize(rows.size());
    state.codes.resize(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const CatalogueRow row(*rows[i], i);
        InstrXML& instr = state.models[i].row;
        instr.instrId = row.Text(CX_instrId);
        const std::wstring alarmDefault = row.Text(CX_alarmDefault);
        row.Require(CX_doc);
        instr.version.s = row.Text(CX_s);
        instr.version.ver = row.Text(CX_ver);
        instr.version.rev = LeadingInt(row.Text(CX_rev));
        if (verbose) {
            LogActivity(L"\tcode=" + instr.instrId + L"\ts=" + instr.version.s + L" - ver=" + instr.version.ver +
                        L" - rev=" + IntToWStr(instr.version.rev) + L"\talarm default=" + alarmDefault + L"\n");
        }
        instr.alarmDefault = TokenPos(alarmDefault);
        // With codes A, B, A the index keeps A at 0 and the third row is reported as repeated.
        // That row still exists at position 2, but a lookup by code does not reach it.
        if (!state.modelIndex.Insert(instr.instrId, static_cast<unsigned>(i))) state.repeatedCodes.push_back(instr.instrId);
        state.models[i].model = std::make_unique<Instr_XML>(static_cast<int>(i));
        state.codes[i] = instr.instrId;
    }
    if (verbose && !state.models.empty()) {
        const std::wstring sample = L"T618P3";
        const unsigned pos = state.modelIndex.Find(sample).value_or(0);
        LogActivity(L"\tThe instrument " + sample + L" is: code=" + state.models[pos].row.instrId + L" - position=" +
                    PosText(pos) + L"\n");
    }
}

// One of the three lists of the models: each row names a model and an entry of
// another table, which is looked up first.
struct ModelList {
    const wchar_t* rowName;
    const wchar_t* head;
    const wchar_t* refField;
    const wchar_t* refLabel;       // in the row line
    const wchar_t* sampleModel;    // whose list the summary shows
    const wchar_t* summaryLabel;
    std::function<unsigned(const std::wstring&)> refPos;
    // Selects which of the model's three lists is filled, so one reader serves all three tables.
    // It accepts pars as well because parPos is an alias of unsigned.
    std::vector<unsigned> InstrModel::*list;
    bool skipsLateAdditions;
};

void ReadModelList(const xercesc::DOMDocument& document, bool verbose, const ModelList& kind) {
    auto& state = State();
    const auto rows = TableRows(document, kind.rowName);
    if (verbose) LogActivity(L"\n" + std::wstring(kind.head) + std::to_wstring(rows.size()) + L" elements:\n");
    // Empties the list in every model first, since the rows below append and a second read would
    // otherwise double the entries.
    for (auto& model : state.models) (model.*kind.list).clear();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const CatalogueRow row(*rows[i], i);
        // Skipped before its references are resolved, so such a row cannot raise a bad-reference
        // error for its model or parameter.
        if (kind.skipsLateAdditions && row.Has(CX_insParIsLateAddition)) continue;
        const std::wstring code = row.Text(CX_instrRef);
        const std::wstring ref = row.Text(kind.refField);
        if (verbose) LogActivity(L"\tinstrument=" + code + L"\t" + kind.refLabel + L"=" + ref + L"\n");
        // Both references are resolved before anything is appended, and an unknown one ends the
        // load with its exception. InstrPos gives the first row of a code, so the later rows of a
        // repeated code keep empty lists.
        const unsigned entry = kind.refPos(ref);
        (state.models[InstrPos(code)].*kind.list).push_back(entry);
    }
    if (verbose && !state.models.empty()) {
        const unsigned pos = state.modelIndex.Find(kind.sampleModel).value_or(0);
        std::wstring entries = L"\t\t";
        for (unsigned entry : state.models[pos].*kind.list) entries += UIntToWStr(entry) + L",";
        LogActivity(L"\tThe instrument " + std::wstring(kind.sampleModel) + L" is: code=" +
                    state.models[pos].row.instrId + L" - position=" + PosText(pos) + L"\t" + kind.summaryLabel +
                    L"\n" + entries + L"\n");
    }
}

// Chooses, parses and reads one of the five tables; false without a document.
template <typename Read>
bool LoadTable(const std::wstring& checkFile, const std::wstring& standardFile, Read read) {
    // The parse result stays in a local until the read is done, because the reader works on the
    // document it gives out.
    const auto parsed = ParseXmlFile(ChooseXmlFile(checkFile, standardFile));
    if (!parsed.Document()) return false;
    read(*parsed.Document());
    return true;
}

}  // namespace

const std::wstring Instr_XML::Code() const { return InstrRowAt(pos_).instrId; }

// Builds a new vector on each call, in the order of the model's list; the pointers in it belong to
// the parameter catalogue and not to the caller.
const InstrPars Instr_XML::GetIP() const {
    InstrPars pars;
    for (parPos pos : InstrParList(pos_)) pars.push_back(ParAt(pos));
    return pars;
}

const InstrCommands Instr_XML::GetIC() const {
    InstrCommands commands;
    for (unsigned pos : InstrComList(pos_)) commands.push_back(ComAt(pos));
    return commands;
}

const std::wstring Instr_XML::AlarmText(int code) const {
    const auto& alarms = InstrAlList(pos_);
    // The code is an index into the model's own alarm list. With three alarms, codes 0 to 2 select
    // their texts, while -1 and 3 give the model's default text.
    if (code < 0 || static_cast<std::size_t>(code) >= alarms.size()) return TranslateAt(InstrRowAt(pos_).alarmDefault);
    // Two steps lead to the text: the code gives an alarm position, and that alarm's row gives the
    // dictionary position to translate.
    return TranslateAt(AlRowAt(alarms[code]).alText);
}

bool LoadInstrTables(std::wstring folder, bool verbose) {
    const ModelList parameters{L"instrParRef", L"Instrument-Paramenter list parsed with nr. ", L"parRef", L"parameter",
                               L"T618P3", L"parameters:", ParPos, &InstrModel::pars, true};
    const ModelList commands{L"instrComRef", L"Instrument-Command list parsed with nr. ", L"comRef", L"command",
                             L"T529P8", L"commands:", ComPos, &InstrModel::coms, false};
    const ModelList alarms{L"instrAlRef", L"Instrument-Alarm list parsed with nr. ", L"alRef", L"alarm",
                           L"T618P3", L"alarms:", AlPos, &InstrModel::als, false};
    // Binds one list description to the single-argument reader that LoadTable expects.
    auto list = [&](const ModelList& kind) {
        return [&](const xercesc::DOMDocument& document) { ReadModelList(document, verbose, kind); };
    };
    // The && chain fixes the order: alarms and models first, then the three lists that look them
    // up. It also stops at the first table without a document, leaving the tables already read in
    // place.
    return LoadTable(folder + CW_XML_chkAlarm, folder + CW_XML_tblAlarm,
                     [&](const xercesc::DOMDocument& document) { ReadAlarms(document, verbose); }) &&
           LoadTable(folder + CW_XML_chkInstr, folder + CW_XML_tblInstr,
                     [&](const xercesc::DOMDocument& document) { ReadModels(document, verbose); }) &&
           LoadTable(folder + CW_XML_chkInstrPar, folder + CW_XML_tblInstrPar, list(parameters)) &&
           LoadTable(folder + CW_XML_chkInstrCom, folder + CW_XML_tblInstrCom, list(commands)) &&
           LoadTable(folder + CW_XML_chkInstrAl, folder + CW_XML_tblInstrAl, list(alarms));
}

std::wstring RepeatedInstrList() { return RepetitionList(State().repeatedCodes); }

const Instr& GetInstr(const std::wstring& code) { return *State().models.at(InstrPos(code)).model; }
const std::vector<std::wstring>& InstrTable() { return State().codes; }
// The error type is chosen here for each table, so an unknown model code and an unknown alarm key
// can be caught separately.
unsigned InstrPos(const std::wstring& code) { return State().modelIndex.PosOr<InstrBadRef>(code); }
unsigned AlPos(const std::wstring& key) { return State().alarmIndex.PosOr<AlBadRef>(key); }

const InstrXML& InstrRowAt(unsigned pos) { return State().models.at(pos).row; }
// The overloads by key resolve the key first, so an unknown code ends in InstrBadRef and not in
// the std::out_of_range of a bad position.
const InstrXML& InstrRowAt(const std::wstring& code) { return InstrRowAt(InstrPos(code)); }
const std::vector<parPos>& InstrParList(unsigned pos) { return State().models.at(pos).pars; }
const std::vector<parPos>& InstrParList(const std::wstring& code) { return InstrParList(InstrPos(code)); }
const std::vector<unsigned>& InstrComList(unsigned pos) { return State().models.at(pos).coms; }
const std::vector<unsigned>& InstrComList(const std::wstring& code) { return InstrComList(InstrPos(code)); }
const std::vector<unsigned>& InstrAlList(unsigned pos) { return State().models.at(pos).als; }
const std::vector<unsigned>& InstrAlList(const std::wstring& code) { return InstrAlList(InstrPos(code)); }
const AlarmXML& AlRowAt(unsigned pos) { return State().alarms.at(pos); }
const AlarmXML& AlRowAt(const std::wstring& key) { return AlRowAt(AlPos(key)); }

}  // namespace Dravenco
