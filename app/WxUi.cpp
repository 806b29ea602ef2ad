#include "app/WxUi.h"

#include <wx/app.h>
#include <wx/filedlg.h>
#include <wx/msgdlg.h>
#include <wx/utils.h>

#include "core/FileHelpers.h"
#include "core/ui/StringClass.h"

namespace Dravenco {

void WxUi::MessageBox(const std::wstring& text, const std::wstring& caption, BoxIcon icon) {
    const wxString title = caption.empty() ? wxTheApp->GetAppDisplayName() : WStrToCString(caption);
    wxMessageBox(WStrToCString(text), title, wxOK | (icon == BoxIcon::stop ? wxICON_ERROR : 0));
}

void WxUi::Beep(AppBeep) { wxBell(); }

std::wstring WxUi::PickFile(bool save, const std::wstring& proposed, const std::wstring& filters) {
    const auto path = WidePath(proposed);
    wxFileDialog dialog(wxTheApp->GetTopWindow(), save ? wxString("Save As") : wxString("Open"),
                        WStrToCString(PathText(path.parent_path())), WStrToCString(PathText(path.filename())),
                        WStrToCString(filters),
                        save ? wxFD_SAVE | wxFD_OVERWRITE_PROMPT : wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    return dialog.ShowModal() == wxID_OK ? CStringToWStr(dialog.GetPath()) : L"";
}

void WxUi::BeginWait() { wxBeginBusyCursor(); }
void WxUi::EndWait() { wxEndBusyCursor(); }

std::wstring FileDialogPick(const std::wstring& folder, const std::wstring& name, int mode) {
    long style = wxFD_SAVE;
    wxString title = "Save As";
    if (mode == 0) style = wxFD_SAVE | wxFD_OVERWRITE_PROMPT;
    if (mode == 1) style = wxFD_OPEN | wxFD_FILE_MUST_EXIST, title = "Open";
    const std::wstring initial = folder.empty() ? L"" : folder + name;
    const auto path = WidePath(initial);
    wxFileDialog dialog(nullptr, title, WStrToCString(PathText(path.parent_path())),
                        WStrToCString(PathText(path.filename())), "*", style);
    return dialog.ShowModal() == wxID_OK ? CStringToWStr(dialog.GetPath()) : L"";
}

}  // namespace Dravenco
