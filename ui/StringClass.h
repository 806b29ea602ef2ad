#pragma once
// Between the GUI library's string class and the program's strings, character
// by character, without code pages.
#include <string>

#include <wx/string.h>

namespace Dravenco {

wxString WStrToCString(const std::wstring& text);  // embedded zero characters kept
std::wstring CStringToWStr(const wxString& text);
wxString StrToCString(const std::string& text);    // each byte, unsigned, one character

// The held text becomes the new one when they differ.
void ReplaceAppString(wxString& held, const std::wstring& text);

// The text up to its first zero character, followed by `tail`.
wxString operator+(const std::wstring& text, const wxString& tail);
wxString operator+(const std::string& text, const wxString& tail);

}  // namespace Dravenco
