#pragma once
// The "Export Settings" and "Import Settings" dialogs (templates 155 and 156)
// and the functions that run them modally.
#include "editors/TemplateDialog.h"
#include "views/ExportDocument.h"
#include "views/SettingsDialogState.h"

namespace Dravenco {

// The export dialog for the node at add (sad 0) or the Modbus instrument at
// (add, sad); an absent instrument throws before any window is made.
ExcelExportSettingsArgs PickExportSettings(const ExportDocument& doc, int add);
ExcelExportSettingsArgs PickExportSetModbus(const ExportDocument& doc, int add, int sad);
ExcelImportSettingsArgs AskSettingImport();

// Control ids of both dialogs.
enum SettingsDialogIds {
    idUseExcel = 1312,
    idOpenTarget = 1313,
    idTemplate = 1315,
    idSaveAs = 1316,
    idOrigin = 1317,
    idOpenOrigin = 1318,
    idTemplateLabel = 32862,
    idSaveAsLabel = 32865,
    idOriginLabel = 32866,
    idBrowseFirst = 32863,
    idBrowseSecond = 32864,
};

class SettingExport : public TemplateDialog {
public:
    SettingExport(const ExportDocument& doc, int add, int sad);
    SettingExportState state;

protected:
    void OnInitDialog() override;
    void DoDataExchange(DataExchange& dx) override;
    bool OnCmdMsg(unsigned id, int code, void* extra) override;
};

class SettingImport : public TemplateDialog {
public:
    SettingImport();
    SettingImportState state;

protected:
    void OnInitDialog() override;
    void DoDataExchange(DataExchange& dx) override;
    bool OnCmdMsg(unsigned id, int code, void* extra) override;
};

}  // namespace Dravenco
