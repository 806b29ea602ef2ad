#pragma once
// What the settings export and import dialogs and the data export dialog do
// alike: their texts from the dictionary, the exchange of an export's target
// options, and a Browse button's round of the controls.
#include <functional>
#include <initializer_list>

#include "core/Dictionary.h"
#include "editors/TemplateDialog.h"
#include "ui/DataExchange.h"
#include "ui/DlgControls.h"

namespace Dravenco {

struct DialogText {
    int id;
    const wchar_t* token;
};

// The caption and the controls' texts in the language shown.
inline void ShowDictionaryTexts(TemplateDialog& dialog, const wchar_t* caption, std::initializer_list<DialogText> texts) {
    wxDialog* window = dialog.GetWindow();
    window->SetTitle(Translate(caption));
    for (const DialogText& text : texts) EditSetText(window, text.id, Translate(text.token));
}

// Where an export goes: through the spreadsheet application or not, opened
// after or not, from a template, into a file.
struct ExportTargetIds {
    int useExcel, openTarget, templatePath, saveAs;
};
template <class Args>
void ExchangeExportTarget(DataExchange& dx, const ExportTargetIds& ids, Args& args) {
    DDX_CheckBool(dx, ids.useExcel, args.useExcel_.value);
    DDX_CheckBool(dx, ids.openTarget, args.openTarget_.value);
    DDX_TextW(dx, ids.templatePath, args.template_);
    DDX_TextW(dx, ids.saveAs, args.saveAs_);
}

// A Browse click: the controls are read (a refused text keeps the dialog as
// it is), the file is picked, and the controls show the result.
inline void Browse(TemplateDialog& dialog, const std::function<void()>& pick) {
    if (!dialog.UpdateData(true)) return;
    pick();
    dialog.UpdateData(false);
}

}  // namespace Dravenco
