#pragma once
// The "Export Data" dialog (template 154): which instrument (and Modbus
// sub-instrument), which span, which sheets, which way and which files the
// readings export writes.
#include <ctime>
#include <string>

#include <wx/ctrlsub.h>

#include "editors/TemplateDialog.h"
#include "network/NetAddressLists.h"
#include "views/ExcelExportArgs.h"

namespace Dravenco {

enum DataExportIds {
    idPickAlsoSub = 1319,
    idInstrLabel = 32861,
    idInstrCombo = 1135,
    idSubLabel = 1320,
    idSubCombo = 1321,
    idFromTo = 32842,
    idFromLabel = 32843,
    idToLabel = 32844,
    idFrom = 1307,
    idTo = 1308,
    idDataTemplateLabel = 32862,
    idDataTemplate = 1309,
    idDataTemplateBrowse = 32863,
    idDataSaveAsLabel = 32865,
    idDataSaveAs = 1314,
    idDataSaveAsBrowse = 32864,
    idExportRaw = 1310,
    idExportQuality = 1311,
    idDataUseExcel = 1312,
    idDataOpenTarget = 1313,
};

// Every flag clear, no instrument, the seven days up to now (from 0 when now is earlier).
ExcelExportArgs DataExportDefaults(time_t now);

// Why a request cannot be carried out, in the operator's language; empty for
// a usable one: an instrument, a sub-instrument when asked for one, raw
// readings or quality data chosen, no quality data of a sub-instrument (only
// the older network keeps them), a target that is set and is not the
// template's file.
std::wstring DataExportRefusal(const ExcelExportArgs& args);
// OK and a usable request.
bool DataExportAccepted(bool endedWithOk, const ExcelExportArgs& args);

// The texts in ascending address order, so that address 9 comes before 10
// although its text sorts after it.
void FillInstrCombo(wxItemContainer& combo, const NetMapType& list);

class DataExport : public TemplateDialog {
public:
    explicit DataExport(const InstrNet& network);
    ExcelExportArgs args;

protected:
    void OnInitDialog() override;
    void DoDataExchange(DataExchange& dx) override;
    bool OnCmdMsg(unsigned id, int code, void* extra) override;

private:
    wxItemContainer& Combo(int id) const;
    void TakeInstrument();
    void TakeSubInstrument();
    void ResetInstrument();
    void RefillSubInstruments();
    void BrowseTarget();

    const InstrNet& network_;
    NetMapType instruments_;
    NetMapType subInstruments_;
    std::wstring instrText_;
    std::wstring subText_;
};

// Runs the dialog for the network; the record's accepted flag says whether to export.
ExcelExportArgs PickDataExport(const InstrNet& network);

}  // namespace Dravenco
