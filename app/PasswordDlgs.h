#pragma once
// The two password dialogs: one password, or the old one with the new one
// and its confirmation. False when the user cancelled.
#include <string>

#include <wx/window.h>

namespace Dravenco {

bool ShowDlgPassword(wxWindow* parent, std::wstring& typed);
bool ShowDlgNewPass(wxWindow* parent, std::wstring& oldPassword, std::wstring& newPassword,
                    std::wstring& confirmation);

}  // namespace Dravenco
