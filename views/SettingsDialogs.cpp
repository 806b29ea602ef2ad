/*
 * Lays out the settings export and import dialogs and runs them modally. The functions at the end
 * make a dialog, wait for DoModal and then take the request from its state, which outlives the
 * window. Until then DoDataExchange ties the controls to state.args, and the Browse buttons change
 * the same fields through the state. Whether the request is accepted is decided in Result, after
 * the dialog has ended.
 */
#include "views/SettingsDialogs.h"

#include "editors/templates/InterfWin.h"
#include "views/ExportDialogItems.h"
#include "views/TransferDialogSteps.h"

namespace Dravenco {
namespace {

using namespace ExportDialogItems;

// The numbers of an item are x, y, width and height. The edit fields span x 9 to 349 and the
// Browse buttons start at 350, so a wider field would run under its button. Each Browse button
// shares its y with its field, 52 or 92.
VUC ExportTemplate() {
    return InterfWin({Container(L"Export Settings", 400, 150),
                      Item(idUseExcel, CLS_BUTTON, checkBoxLeftText, L"Use Excel to export", 9, 13, 150, 10),
                      Item(idOpenTarget, CLS_BUTTON, checkBoxLeftText, L"Open target after export", 9, 26, 150, 10),
                      Item(idTemplateLabel, CLS_STATIC, label, L"Template", 9, 39, 129, 10),
                      Item(idTemplate, CLS_EDIT, multiLineEdit, L"", 9, 52, 340, 24),
                      Item(idSaveAsLabel, CLS_STATIC, label, L"Save as", 9, 79, 129, 10),
                      Item(idSaveAs, CLS_EDIT, multiLineEdit, L"", 9, 92, 340, 24),
                      Item(IDOK, CLS_BUTTON, defaultButton, L"OK", 9, 126, 37, 14),
                      Item(IDCANCEL, CLS_BUTTON, button, L"Cancel", 56, 126, 37, 14),
                      Item(idBrowseFirst, CLS_BUTTON, button, L"Browse", 350, 52, 37, 14),
                      Item(idBrowseSecond, CLS_BUTTON, button, L"Browse", 350, 92, 37, 14)})
        .WinTemplate();
}

// The upper rows match the export dialog; with one file field fewer, the OK row moves up from 126
// to 87.
VUC ImportTemplate() {
    return InterfWin({Container(L"Import Settings", 400, 110),
                      Item(idUseExcel, CLS_BUTTON, checkBoxLeftText, L"Use Excel to import", 9, 13, 150, 10),
                      Item(idOpenOrigin, CLS_BUTTON, checkBoxLeftText, L"Open origin after import", 9, 26, 150, 10),
                      Item(idOriginLabel, CLS_STATIC, label, L"Origin", 9, 39, 129, 10),
                      Item(idOrigin, CLS_EDIT, multiLineEdit, L"", 9, 52, 340, 24),
                      Item(IDOK, CLS_BUTTON, defaultButton, L"OK", 9, 87, 37, 14),
                      Item(IDCANCEL, CLS_BUTTON, button, L"Cancel", 56, 87, 37, 14),
                      Item(idBrowseFirst, CLS_BUTTON, button, L"Browse", 350, 52, 37, 14)})
        .WinTemplate();
}

}  // namespace

SettingExport::SettingExport(const ExportDocument& doc, int add, int sad)
    : TemplateDialog(ExportTemplate()), state(doc.Network(), add, sad) {}

void SettingExport::OnInitDialog() {
    TemplateDialog::OnInitDialog();
    // Each pair ties a control to a dictionary key. A new control with a caption needs a pair
    // here, or it keeps the English text of the template.
    ShowDictionaryTexts(*this, L"CTW_ID_EXP_SETTING_CAPTION",
                   {{idUseExcel, L"CTW_IDC_USE_EXCEL"},
                    {idOpenTarget, L"CTW_IDC_OPEN_TARGET"},
                    {idTemplateLabel, L"CTW_ID_TEMPLATE"},
                    {idSaveAsLabel, L"CTW_ID_SAVE_AS"},
                    {IDOK, L"CTW_OK"},
                    {IDCANCEL, L"CTW_Cancel"},
                    {idBrowseFirst, L"CTW_Browse"},
                    {idBrowseSecond, L"CTW_Browse"}});
}

void SettingExport::DoDataExchange(DataExchange& dx) {
    ExchangeExportTarget(dx, {idUseExcel, idOpenTarget, idTemplate, idSaveAs}, state.args);
}

bool SettingExport::OnCmdMsg(unsigned id, int code, void* extra) {
    // Clicks on the two Browse buttons are dealt with here, and true reports them as handled.
    // Anything else, OK and Cancel included, goes on to the base class.
    if (code == BN_CLICKED && (id == idBrowseFirst || id == idBrowseSecond)) {
        // idBrowseFirst is the template's button here but the origin's in the import dialog.
        Browse(*this, [this, id] { id == idBrowseFirst ? state.BrowseTemplate() : state.BrowseTarget(); });
        return true;
    }
    return TemplateDialog::OnCmdMsg(id, code, extra);
}

SettingImport::SettingImport() : TemplateDialog(ImportTemplate()) {}

void SettingImport::OnInitDialog() {
    TemplateDialog::OnInitDialog();
    // idUseExcel is shared with the export dialog, so its import wording needs a key of its own.
    ShowDictionaryTexts(*this, L"CTW_ID_IMP_SETTING_CAPTION",
                   {{idUseExcel, L"CTW_IDC_USE_EXCEL_IMP"},
                    {idOpenOrigin, L"CTW_IDC_OPEN_TARGET_IMP"},
                    {idOriginLabel, L"CTW_ID_ORIGIN"},
                    {IDOK, L"CTW_OK"},
                    {IDCANCEL, L"CTW_Cancel"},
                    {idBrowseFirst, L"CTW_Browse"}});
}

void SettingImport::DoDataExchange(DataExchange& dx) {
    // accepted_ has no control, since Result works it out from the way the dialog ended and the
    // origin.
    DDX_CheckBool(dx, idUseExcel, state.args.useExcel_.value);
    DDX_CheckBool(dx, idOpenOrigin, state.args.openTarget_.value);
    DDX_TextW(dx, idOrigin, state.args.origin_);
}

bool SettingImport::OnCmdMsg(unsigned id, int code, void* extra) {
    if (code == BN_CLICKED && id == idBrowseFirst) {
        Browse(*this, [this] { state.BrowseOrigin(); });
        return true;
    }
    return TemplateDialog::OnCmdMsg(id, code, extra);
}

ExcelExportSettingsArgs PickExportSetModbus(const ExportDocument& doc, int add, int sad) {
    SettingExport dialog(doc, add, sad);
    // Any ending other than IDOK makes ok false, and Result then returns the request unaccepted,
    // so a cancel is no exception.
    const bool ok = dialog.DoModal() == IDOK;
    return dialog.state.Result(ok);
}

ExcelExportSettingsArgs PickExportSettings(const ExportDocument& doc, int add) {
    // Sub address 0 makes the state look up a node, so one dialog class serves both kinds of
    // instrument.
    return PickExportSetModbus(doc, add, 0);
}

ExcelImportSettingsArgs AskSettingImport() {
    // No document is passed: the import state starts empty and looks nothing up in the network.
    SettingImport dialog;
    const bool ok = dialog.DoModal() == IDOK;
    return dialog.state.Result(ok);
}

}  // namespace Dravenco
