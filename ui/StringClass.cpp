/*
 * Converts between wxString and the standard strings; lengths are passed along, except in the
 * joining operators, which stop at the first zero.
 */
#include "ui/StringClass.h"

#include "core/TextConvert.h"

namespace Dravenco {

wxString WStrToCString(const std::wstring& text) { return wxString(text.data(), text.size()); }

std::wstring CStringToWStr(const wxString& text) {
    // Without the length the copy would end at an embedded zero.
    return std::wstring(text.wc_str(), text.length());
}

wxString StrToCString(const std::string& text) { return WStrToCString(StrToWStr(text)); }

wxString operator+(const std::wstring& text, const wxString& tail) {
    wxString joined(text.c_str());
    joined += tail;
    return joined;
}

wxString operator+(const std::string& text, const wxString& tail) {
    return operator+(StrToWStr(text.c_str()), tail);
}

void ReplaceAppString(wxString& held, const std::wstring& text) {
    const wxString replacement = WStrToCString(text);
    // An equal text is left unassigned.
    if (held != replacement) held = replacement;
}

}  // namespace Dravenco
