/*
 * Loads the Modbus models and their parameter lists into one shared state and answers lookups from
 * it. The model table is read first, because each row of the parameter table finds its model
 * through the index filled then. A model object keeps just its position and fetches code, options
 * and parameters from the state when asked.
 */
#include "catalogue/InsMBTables.h"

#include <memory>

#include "catalogue/CatalogueErrors.h"
#include "catalogue/CatalogueRow.h"
#include "catalogue/KeyIndex.h"
#include "catalogue/ModbusPar.h"
#include "core/ConstFiles.h"
#include "core/ConstXmlNames.h"
#include "core/Dictionary.h"
#include "core/LogStreams.h"
#include "core/TextConvert.h"
#include "core/Tokens.h"
#include "core/XmlParse.h"
#include "core/XmlRows.h"

namespace Dravenco {

namespace {

// The four lists rows, parameters, models and codes run in parallel: element i of each belongs to
// table row i. The index leads from a code to the first row that has it.
struct InsMBState {
    std::vector<InsMBXML> rows;
    std::vector<std::vector<mbpPos>> parameters;
    std::vector<std::unique_ptr<InsMB_XML>> models;
    std::vector<std::wstring> codes;
    KeyIndex index;
    std::vector<std::wstring> repeated;  // kept for a listing; a repeated code does not stop the load
};

// The state is built on first use, so it does not depend on the order in which other files'
// globals are constructed.
InsMBState& ModbusState() {
    static InsMBState state;
    return state;
}

void ReadModbusModels(const xercesc::DOMDocument& document, bool verbose) {
    auto& state = ModbusState();
    const auto rows = TableRows(document, CX_insMB);
    if (verbose) LogActivity(L"\nModbus instrument list parsed with nr. " + std::to_wstring(rows.size()) + L" elements:\n");
    // A fresh state also empties the index, so a second load does not take the codes of the first
    // for repetitions. It destroys the earlier models, so pointers to them end here.
    state = InsMBState();
    state.rows.resize(rows.size());
    // Each model starts with an empty list, which is what GetIP gives for a model that no
    // parameter row names.
    state.parameters.resize(rows.size());
    state.models.resize(rows.size());
    state.codes.resize(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const CatalogueRow row(*rows[i], i);
        InsMBXML& model = state.rows[i];
        model.code = row.Text(CX_insMBId);
        model.prtOpt.isLEnd_ = row.Has(CX_insMBIsLEnd);
        model.prtOpt.isSkip2_ = row.Has(CX_insMBIsSkip2);
        model.prtOpt.isWrite1_ = row.Has(CX_insMBIsWrite1);
        if (verbose) LogActivity(L"\tcode=" + model.code + L"\n");
        // With codes A, B, A the index keeps A at 0, repeated gets A, and the third row still
        // fills its places in the lists.
        if (!state.index.Insert(model.code, static_cast<unsigned>(i))) state.repeated.push_back(model.code);
        state.models[i] = std::make_unique<InsMB_XML>(static_cast<unsigned>(i));
        state.codes[i] = model.code;
    }
}

void ReadModelParameters(const xercesc::DOMDocument& document, bool verbose) {
    auto& state = ModbusState();
    const auto rows = TableRows(document, CX_insMbpRef);
    if (verbose) {
        LogActivity(L"\nModbus instrument-parameter list parsed with nr. " + std::to_wstring(rows.size()) + L" elements:\n");
    }
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const CatalogueRow row(*rows[i], i);
        const std::wstring code = row.Text(CX_insMBRef);
        const std::wstring id = row.Text(CX_mbpRef);
        if (verbose) LogActivity(L"\tinstrument=" + code + L"\tparameter=" + id + L"\n");
        // The parameter is resolved before the model, so a row with both references unknown fails
        // on the parameter.
        const mbpPos parameter = MbpPos(id);
        // The order of the rows in the file becomes the order of GetIP; rows of different models
        // may be mixed.
        state.parameters[state.index.PosOr<InsMBBadRef>(code)].push_back(parameter);
    }
}

}  // namespace

const std::wstring InsMB_XML::Code() const { return ModbusState().rows.at(pos_).code; }

const InsMBPars InsMB_XML::GetIP() const {
    InsMBPars pars;
    for (mbpPos pos : ModbusState().parameters.at(pos_)) pars.push_back(&GetMbp(pos));
    return pars;
}

const std::wstring InsMB_XML::AlarmText(int code) const {
    if (code == 0) return Translate(CTW_IE_none);
    return IntToWStr(code);
}

const MBPrtOpt InsMB_XML::PrtOpt() const { return ModbusState().rows.at(pos_).prtOpt; }
const MBNtwOpt InsMB_XML::NtwOpt() const { return ModbusState().rows.at(pos_).ntwOpt; }

bool LoadInsMBTables(std::wstring folder, bool verbose) {
    {
        // The inner block releases the first document before the second file is parsed.
        const auto parsed = ParseXmlFile(folder + CW_XML_chkInsMB);
        if (!parsed.Document()) return false;
        ReadModbusModels(*parsed.Document(), verbose);
    }
    const auto parsed = ParseXmlFile(folder + CW_XML_chkInsMbp);
    // On this failure the models stay loaded, with empty parameter lists.
    if (!parsed.Document()) return false;
    ReadModelParameters(*parsed.Document(), verbose);
    return true;
}

const InsMB* GetInsMB(const std::wstring& code) {
    return ModbusState().models.at(ModbusState().index.PosOr<InsMBBadRef>(code)).get();
}
const std::vector<std::wstring>& InsMBTable() { return ModbusState().codes; }
std::wstring RepeatedInsMBList() { return RepetitionList(ModbusState().repeated); }

}  // namespace Dravenco
