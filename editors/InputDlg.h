#pragma once
// Small modal dialogs that ask for one value: a text, a number or an integer,
// with OK, Cancel and a button that puts the default value back, on a form
// built for each call: a 210 × 109 pop-up with the edit (9004), the label
// (9003) and the OK (9000), Cancel (9001) and Default (9002) buttons. Every one
// takes the label, the caption and the three button texts, already
// translated, and writes *out only when the dialog ends with OK. A text that
// is not a number keeps the dialog open with a message.
#include <string>

#include <wx/string.h>

namespace Dravenco {

bool RunInputDlgCString(const wxString& value, const wxString& byDefault, wxString* out, const std::wstring& label,
                        const std::wstring& title, const std::wstring& ok, const std::wstring& cancel,
                        const std::wstring& defaultText);
bool RunInputDlgFloat(float value, float byDefault, float* out, const std::wstring& label, const std::wstring& title,
                      const std::wstring& ok, const std::wstring& cancel, const std::wstring& defaultText);
bool RunInputDlgInt(int value, int byDefault, int* out, const std::wstring& label, const std::wstring& title,
                    const std::wstring& ok, const std::wstring& cancel, const std::wstring& defaultText);

bool AskCString(const wxString& value, const wxString& byDefault, wxString* out, const std::wstring& label,
                const std::wstring& title, const std::wstring& ok, const std::wstring& cancel,
                const std::wstring& defaultText);
bool AskFloat(float value, float byDefault, float* out, const std::wstring& label, const std::wstring& title,
              const std::wstring& ok, const std::wstring& cancel, const std::wstring& defaultText);
bool AskInt(int value, int byDefault, int* out, const std::wstring& label, const std::wstring& title,
            const std::wstring& ok, const std::wstring& cancel, const std::wstring& defaultText);
// Character by character.
bool AskWString(const std::wstring& value, const std::wstring& byDefault, std::wstring* out,
                const std::wstring& label, const std::wstring& title, const std::wstring& ok,
                const std::wstring& cancel, const std::wstring& defaultText);
// Narrow texts in the system's code page, UTF-8.
bool AskString(const std::string& value, const std::string& byDefault, std::string* out, const std::wstring& label,
               const std::wstring& title, const std::wstring& ok, const std::wstring& cancel,
               const std::wstring& defaultText);

}  // namespace Dravenco
