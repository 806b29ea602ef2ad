/*
 * Asks for a single value, as text, float or int, in a small modal dialog with OK, Cancel and a
 * button that restores a default. The Ask functions pass through the matching RunInputDlg function
 * to the RunInputDlg template, which builds the dialog and runs it. The value type selects the
 * ExchangeValue overload that moves the value between control and dialog. The wide and UTF-8
 * string variants convert to wxString and share its path. All of them return true only after OK,
 * and leave the caller's output untouched otherwise.
 */
#include "editors/InputDlg.h"

#include "core/Utf8WStreamBuf.h"
#include "ui/DataExchange.h"
#include "ui/InputBoxCommands.h"
#include "ui/StringClass.h"
#include "editors/TemplateDialog.h"
#include "editors/templates/InterfWin.h"
#include "editors/templates/WinConstants.h"

namespace Dravenco {

using namespace Win;

namespace {

constexpr int kLabel = 9003;
constexpr int kEdit = 9004;

// DDX_TextW works on std::wstring, so the value is converted before and after. Both conversions
// run in either direction of the exchange; when the control is being filled, the second one merely
// puts the same text back.
void ExchangeValue(DataExchange& dx, int id, wxString& value) {
    std::wstring text = CStringToWStr(value);
    DDX_TextW(dx, id, text);
    value = WStrToCString(text);
}
void ExchangeValue(DataExchange& dx, int id, float& value) { DDX_Float(dx, id, value); }
void ExchangeValue(DataExchange& dx, int id, int& value) { DDX_Int(dx, id, value); }

// The dialog for one value type. T needs an ExchangeValue overload, found at compile time, so
// supporting another type means adding one above.
template <class T>
class MFCInputDlg : public TemplateDialog {
public:
    MFCInputDlg(VUC bytes, T value, T defaultValue)
        : TemplateDialog(std::move(bytes)), value_(value), defaultValue_(defaultValue) {
        NameField(kEdit, {kLabel});
    }

    // Holds the starting value at first and what was entered after an exchange.
    T value_;
    T defaultValue_;

protected:
    void DoDataExchange(DataExchange& dx) override { ExchangeValue(dx, kEdit, value_); }

    bool OnCmdMsg(unsigned id, int code, void* extra) override {
        const InputBoxHandlers buttons{[this] { OnOK(); }, [this] { OnCancel(); }, [this] { OnDefault(); }};
        // The three buttons have ids of their own rather than IDOK and IDCANCEL, so they are
        // routed here. Other notifications, and clicks that the router does not take, go on to the
        // base class.
        if (code == BN_CLICKED && RouteInputBoxCommand(static_cast<int>(id), buttons)) return true;
        return TemplateDialog::OnCmdMsg(id, code, extra);
    }

private:
    void OnDefault() {
        // The value is replaced first, then the initialisation is run again to bring it into the
        // control. Neither OnOK nor OnCancel is called, so the dialog stays open and the operator
        // still has to confirm.
        value_ = defaultValue_;
        OnInitDialog();
    }
};

// Lays the dialog out on a width of 210 with margins of 10: the label runs from 10 to 100 and the
// edit from 110 to 200, while the buttons, each 40 wide, start at 10, 60 and 110. The captions
// come from the caller, so this code does no translation.
VUC InputDlgTemplate(const std::wstring& label, const std::wstring& title, const std::wstring& ok,
                     const std::wstring& cancel, const std::wstring& byDefault) {
    constexpr uint32_t kButton = WS_CHILD | WS_VISIBLE | WS_CAPTION | WS_TABSTOP;
    return InterfWin({
                         InterfItem(0, 0, WS_POPUP | WS_VISIBLE | WS_CAPTION | DS_SETFONT, title, 0, 0, 210, 109, 0,
                                    0, L""),
                         InterfItem(kEdit, CLS_EDIT, WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_MULTILINE | ES_RIGHT,
                                    L"", 110, 35, 90, 64, 0, 0, L""),
                         InterfItem(kLabel, CLS_STATIC, WS_CHILD | WS_VISIBLE, label, 10, 35, 90, 64, 0, 0, L""),
                         InterfItem(kInputBoxOk, CLS_BUTTON, kButton, ok, 10, 10, 40, 15, 0, 0, L""),
                         InterfItem(kInputBoxCancel, CLS_BUTTON, kButton, cancel, 60, 10, 40, 15, 0, 0, L""),
                         InterfItem(kInputBoxReset, CLS_BUTTON, kButton, byDefault, 110, 10, 40, 15, 0, 0, L""),
                     })
        .WinTemplate();
}

// With value 7 and default 5, pressing the default button shows 5; OK then stores 5 in *out,
// whereas Cancel returns false and *out keeps what it had. out is written without a null test, so
// it must point to a valid object.
template <class T>
bool RunInputDlg(const T& value, const T& byDefault, T* out, const std::wstring& label, const std::wstring& title,
                 const std::wstring& ok, const std::wstring& cancel, const std::wstring& defaultText) {
    MFCInputDlg<T> dialog(InputDlgTemplate(label, title, ok, cancel, defaultText), value, byDefault);
    if (dialog.DoModal() != IDOK) return false;
    *out = dialog.value_;
    return true;
}

}  // namespace

// The three RunInputDlg functions with a type in their name are plain entry points that fix T,
// which keeps the template and its dialog class private to this file.
bool RunInputDlgCString(const wxString& value, const wxString& byDefault, wxString* out, const std::wstring& label,
                        const std::wstring& title, const std::wstring& ok, const std::wstring& cancel,
                        const std::wstring& defaultText) {
    return RunInputDlg(value, byDefault, out, label, title, ok, cancel, defaultText);
}

bool RunInputDlgFloat(float value, float byDefault, float* out, const std::wstring& label, const std::wstring& title,
                      const std::wstring& ok, const std::wstring& cancel, const std::wstring& defaultText) {
    return RunInputDlg(value, byDefault, out, label, title, ok, cancel, defaultText);
}

bool RunInputDlgInt(int value, int byDefault, int* out, const std::wstring& label, const std::wstring& title,
                    const std::wstring& ok, const std::wstring& cancel, const std::wstring& defaultText) {
    return RunInputDlg(value, byDefault, out, label, title, ok, cancel, defaultText);
}

// The Ask functions for wxString, float and int forward their arguments unchanged, so the rules
// for out and the return value are those of RunInputDlg.
bool AskCString(const wxString& value, const wxString& byDefault, wxString* out, const std::wstring& label,
                const std::wstring& title, const std::wstring& ok, const std::wstring& cancel,
                const std::wstring& defaultText) {
    return RunInputDlgCString(value, byDefault, out, label, title, ok, cancel, defaultText);
}

bool AskFloat(float value, float byDefault, float* out, const std::wstring& label, const std::wstring& title,
              const std::wstring& ok, const std::wstring& cancel, const std::wstring& defaultText) {
    return RunInputDlgFloat(value, byDefault, out, label, title, ok, cancel, defaultText);
}

bool AskInt(int value, int byDefault, int* out, const std::wstring& label, const std::wstring& title,
            const std::wstring& ok, const std::wstring& cancel, const std::wstring& defaultText) {
    return RunInputDlgInt(value, byDefault, out, label, title, ok, cancel, defaultText);
}

bool AskWString(const std::wstring& value, const std::wstring& byDefault, std::wstring* out,
                const std::wstring& label, const std::wstring& title, const std::wstring& ok,
                const std::wstring& cancel, const std::wstring& defaultText) {
    // A local answer takes the result, so *out is assigned only once the dialog has been
    // confirmed.
    wxString answer;
    if (!AskCString(WStrToCString(value), WStrToCString(byDefault), &answer, label, title, ok, cancel, defaultText))
        return false;
    *out = CStringToWStr(answer);
    return true;
}

// The narrow strings are taken as UTF-8: value and default are widened for the dialog, and the
// confirmed answer is encoded back to UTF-8. On cancel no conversion back takes place and *out is
// unchanged.
bool AskString(const std::string& value, const std::string& byDefault, std::string* out, const std::wstring& label,
               const std::wstring& title, const std::wstring& ok, const std::wstring& cancel,
               const std::wstring& defaultText) {
    wxString answer;
    if (!AskCString(WStrToCString(Utf8ToWide(value)), WStrToCString(Utf8ToWide(byDefault)), &answer, label, title,
                    ok, cancel, defaultText))
        return false;
    *out = WideToUtf8(CStringToWStr(answer));
    return true;
}

}  // namespace Dravenco
