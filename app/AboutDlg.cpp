#include "app/AboutDlg.h"

#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/textctrl.h>

#include "app/AppName.h"
#include "app/Splash.h"
#include "core/Dictionary.h"
#include "ui/StringClass.h"

namespace Dravenco {

void ShowAboutDlg(wxWindow* parent) {
    wxDialog dialog(parent, 100, WStrToCString(Translate(L"CTW_ID_APP_ABOUT")));
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(new wxStaticBitmap(&dialog, wxID_ANY, SplashPicture()), 0, wxALL, 8);
    const auto line = [&](int id, const std::wstring& text) {
        sizer->Add(new wxTextCtrl(&dialog, id, WStrToCString(text), wxDefaultPosition, wxDefaultSize, wxTE_READONLY),
                   0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 8);
    };
    line(1303, L"doc " + ApplicationNameText());
    line(1304, Translate(L"CTW_About_Description"));
    auto* ok = new wxButton(&dialog, wxID_OK, WStrToCString(Translate(L"CTW_OK")));
    sizer->Add(ok, 0, wxALIGN_RIGHT | wxALL, 8);
    dialog.SetSizerAndFit(sizer);
    dialog.CentreOnParent();
    dialog.ShowModal();
}

}  // namespace Dravenco
