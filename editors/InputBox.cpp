/*
 * Asks for a text of several lines in a modal dialog. InputBox moves its arguments into a DlgIB
 * built from an in-memory template, OnInitDialog fills in title, captions and texts, and the data
 * exchange collects the entry into result_, which is returned with the outcome.
 */
#include "editors/InputBox.h"

#include "core/Dictionary.h"
#include "ui/DlgControls.h"
#include "editors/TemplateDialog.h"
#include "editors/templates/InterfWin.h"
#include "editors/templates/WinConstants.h"

namespace Dravenco::InpBox {

using namespace Win;

namespace {

constexpr int kPrompt = 1401;
constexpr int kText = 1402;

// The first item describes the dialog itself, the others its controls. ES_WANTRETURN makes Enter
// start a new line in the text instead of pressing the default button.
VUC InputBoxTemplate() {
    constexpr uint32_t kChild = WS_CHILD | WS_VISIBLE;
    return InterfWin({
                         InterfItem(0, 0, WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT,
                                    L"Input Box", 0, 0, 500, 250, 0, 8, L"MS Shell Dlg"),
                         InterfItem(IDOK, CLS_BUTTON, kChild | WS_TABSTOP | BS_DEFPUSHBUTTON, L"OK", 9, 10, 37, 14,
                                    0, 0, L""),
                         InterfItem(IDCANCEL, CLS_BUTTON, kChild | WS_TABSTOP, L"Cancel", 56, 10, 37, 14, 0, 0, L""),
                         InterfItem(kPrompt, CLS_EDIT, kChild | WS_BORDER | ES_MULTILINE | ES_READONLY, L"", 9, 40,
                                    481, 40, 0, 0, L""),
                         InterfItem(kText, CLS_EDIT,
                                    kChild | WS_BORDER | WS_VSCROLL | WS_TABSTOP | ES_MULTILINE | ES_WANTRETURN, L"",
                                    9, 90, 481, 150, 0, 0, L""),
                     })
        .WinTemplate();
}

class DlgIB : public TemplateDialog {
public:
    explicit DlgIB(InputBoxArgs args) : TemplateDialog(InputBoxTemplate()), args_(std::move(args)) {}

    InputBoxResult result_;

protected:
    void OnInitDialog() override {
        // The base runs first; the texts set afterwards replace the template's fixed captions.
        TemplateDialog::OnInitDialog();
        GetWindow()->SetTitle(args_.title_);
        EditSetText(GetWindow(), IDOK, Translate(L"CTW_OK"));
        EditSetText(GetWindow(), IDCANCEL, Translate(L"CTW_Cancel"));
        EditSetText(GetWindow(), kPrompt, args_.prompt_);
        EditSetText(GetWindow(), kText, args_.text_);
    }

    // Bound to the result and not to args_.text_, so the starting text reaches the control through
    // OnInitDialog alone.
    void DoDataExchange(DataExchange& dx) override { DDX_TextW(dx, kText, result_.text_); }

private:
    InputBoxArgs args_;
};

}  // namespace

InputBoxResult InputBox(InputBoxArgs args) {
    DlgIB dialog(std::move(args));
    // Any way of closing other than OK leaves ok_ false.
    dialog.result_.ok_ = dialog.DoModal() == IDOK;
    return dialog.result_;
}

}  // namespace Dravenco::InpBox
