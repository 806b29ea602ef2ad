#include "app/AboutDlg.h"

#include <algorithm>

#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/textctrl.h>

#include "app/AppName.h"
#include "app/Menus.h"
#include "app/Splash.h"
#include "core/Dictionary.h"
#include "ui/StringClass.h"

namespace Dravenco {
namespace {

// The width a title bar needs to show the title whole: the title in bold,
// with room for the close button and the bar's margins.
int TitleBarWidth(const wxWindow& window, const wxString& title) {
    const wxFont bold = window.GetFont().Bold();
    int width = 0, height = 0;
    window.GetTextExtent(title, &width, &height, nullptr, nullptr, &bold);
    return width + 4 * height;
}

}  // namespace

void ShowAboutDlg(wxWindow* parent) {
    const wxString title = WStrToCString(CommandNameOf(L"CTW_ID_APP_ABOUT"));
    wxDialog dialog(parent, 100, title);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(new wxStaticBitmap(&dialog, wxID_ANY, SplashPicture()), 0, wxALL, 8);
    // Each line as wide as its text, so that the description shows whole in every language.
    const auto line = [&](int id, const std::wstring& text) {
        auto* field = new wxTextCtrl(&dialog, id, WStrToCString(text), wxDefaultPosition, wxDefaultSize, wxTE_READONLY);
        field->SetMinSize(field->GetSizeFromTextSize(field->GetTextExtent(field->GetValue()).x));
        sizer->Add(field, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 8);
    };
    line(1303, L"doc " + ApplicationNameText());
    line(1304, Translate(L"CTW_About_Description"));
    auto* ok = new wxButton(&dialog, wxID_OK, WStrToCString(Translate(L"CTW_OK")));
    sizer->Add(ok, 0, wxALIGN_RIGHT | wxALL, 8);
    dialog.SetSizerAndFit(sizer);
    dialog.SetSize(std::max(dialog.GetSize().x, TitleBarWidth(dialog, title)), -1);
    dialog.CentreOnParent();
    dialog.ShowModal();
}

}  // namespace Dravenco
