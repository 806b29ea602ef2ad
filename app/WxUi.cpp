/*
 * Puts the program's questions on the screen through wxWidgets, converting wide strings to
 * wxString for the dialogs and chosen paths back again. The file and password dialogs of the class
 * hang on the application's top window, so they need a running wxTheApp. A file dialog that is not
 * confirmed gives an empty path.
 */
#include "app/WxUi.h"

#include <wx/app.h>
#include <wx/filedlg.h>
#include <wx/msgdlg.h>
#include <wx/utils.h>

#include "app/DocTemplates.h"
#include "app/PasswordDlgs.h"
#include "core/Dictionary.h"
#include "core/FileHelpers.h"
#include "ui/FontConvert.h"
#include "ui/PickFont.h"
#include "ui/StringClass.h"

namespace Dravenco {

void WxPrompts::Beep(BeepKind) { wxBell(); }

void WxPrompts::MessageBox(const std::wstring& text, const std::wstring& caption, BoxIcon icon) {
    const wxString title = caption.empty() ? wxTheApp->GetAppDisplayName() : WStrToCString(caption);
    // Only the stop icon adds an icon flag; other values pass none.
    wxMessageBox(WStrToCString(text), title, wxOK | (icon == BoxIcon::stop ? wxICON_ERROR : 0));
}

Answer WxPrompts::AskYesNoCancel(const std::wstring& text) {
    switch (wxMessageBox(WStrToCString(text), wxTheApp->GetAppDisplayName(), wxYES_NO | wxCANCEL | wxICON_QUESTION)) {
        case wxYES: return Answer::yes;
        case wxNO: return Answer::no;
        // Closing the box without choosing yes or no counts as cancel.
        default: return Answer::cancel;
    }
}

namespace {

// The menu's text of the command, without its trailing dots.
wxString DialogCaption(const wchar_t* token) {
    // Dots are stripped after translation, so each language's own ending goes, three dots or one
    // ellipsis: "Open..." becomes "Open".
    std::wstring text = Translate(token);
    while (!text.empty() && (text.back() == L'.' || text.back() == L'\u2026')) text.pop_back();
    return WStrToCString(text);
}

}  // namespace

// A proposed name without a folder opens the dialog in the document's folder,
// not in the program's working folder.
std::wstring WxPrompts::PickFile(const FilePickRequest& request) {
    // "/a/plant.x" opens in "/a" with "plant.x" filled in; a bare "plant.x" takes its folder from
    // FileDialogFolder().
    const auto path = WidePath(request.initialName);
    const auto folder = path.has_parent_path() ? path.parent_path() : WidePath(FileDialogFolder());
    const std::wstring filters = request.filters.empty() ? L"*" : request.filters;
    wxFileDialog dialog(wxTheApp->GetTopWindow(),
                        DialogCaption(request.save ? L"CTW_ID_FILE_SAVE_AS" : L"CTW_ID_FILE_OPEN"),
                        WStrToCString(PathText(folder)), WStrToCString(PathText(path.filename())),
                        WStrToCString(filters),
                        request.save ? wxFD_SAVE | wxFD_OVERWRITE_PROMPT : wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    return dialog.ShowModal() == wxID_OK ? CStringToWStr(dialog.GetPath()) : L"";
}

bool WxPrompts::AskPassword(std::wstring& typed) { return ShowDlgPassword(wxTheApp->GetTopWindow(), typed); }

bool WxPrompts::AskNewPassword(std::wstring& oldPassword, std::wstring& newPassword, std::wstring& confirmation) {
    return ShowDlgNewPass(wxTheApp->GetTopWindow(), oldPassword, newPassword, confirmation);
}

bool WxPrompts::PickFont(LogFontW& font, unsigned long& colour) {
    wxFont chosen;
    // Works on local copies, so a false return leaves the caller's font and colour unchanged.
    COLORREF chosenColour = static_cast<COLORREF>(colour);
    // The qualifier is needed: plain PickFont would find this member instead of the free function.
    if (!Dravenco::PickFont(chosen, ToWxFont(font), chosenColour, &chosenColour)) return false;
    font = FromWxFont(chosen, font);
    colour = chosenColour;
    return true;
}

// Busy cursor calls nest, so each BeginWait needs its own EndWait.
void WxPrompts::BeginWait() { wxBeginBusyCursor(); }
void WxPrompts::EndWait() { wxEndBusyCursor(); }

std::wstring FileDialogPick(const std::wstring& folder, const std::wstring& name, int mode) {
    long style = wxFD_SAVE;
    wxString title = "Save As";
    // A mode other than 0 or 1 keeps the plain save style, which does not ask before overwriting.
    if (mode == 0) style = wxFD_SAVE | wxFD_OVERWRITE_PROMPT;
    if (mode == 1) style = wxFD_OPEN | wxFD_FILE_MUST_EXIST, title = "Open";
    // No separator is added, so the folder must end in one: "/data/" and "a.x" give "/data/a.x",
    // but "/data" gives "/dataa.x".
    const std::wstring initial = folder.empty() ? L"" : folder + name;
    const auto path = WidePath(initial);
    wxFileDialog dialog(nullptr, title, WStrToCString(PathText(path.parent_path())),
                        WStrToCString(PathText(path.filename())), "*", style);
    return dialog.ShowModal() == wxID_OK ? CStringToWStr(dialog.GetPath()) : L"";
}

}  // namespace Dravenco
