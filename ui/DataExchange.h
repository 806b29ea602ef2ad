#pragma once
// Exchanging the program's value kinds with a dialog's controls: loading
// shows the value in the control, saving reads it back. A text that cannot
// be read raises DataExchangeFailure and leaves the value as it was. Where the
// exchange keeps what it showed, a number, time or delay whose text the
// operator left as shown keeps its value exactly: a stored value is never
// refused or rounded for being shown.
#include <ctime>
#include <map>
#include <stdexcept>
#include <string>

#include <wx/window.h>

namespace Dravenco {

struct DataExchange {
    wxWindow* dialog;
    bool saveAndValidate;  // true: from the controls into the values
    std::map<int, std::wstring>* shown = nullptr;  // the texts loading put in, by control id
};

// The reason in the current language; `id` names the control whose text was
// refused (0 when unknown), which the dialog names in its message.
struct DataExchangeFailure : std::invalid_argument {
    explicit DataExchangeFailure(std::wstring reason, int id = 0);
    std::wstring reason;
    int id;
};

// Loading: notes the control's text as shown. Saving: whether the control
// still holds the text loading put in.
void NoteShown(DataExchange& dx, int id);
bool LeftAsShown(const DataExchange& dx, int id);

void DDX_CheckBool(DataExchange& dx, int id, bool& value);  // an indeterminate box saves as true
void DDX_TextW(DataExchange& dx, int id, std::wstring& value);
// Numbers in decimal, blanks around them allowed, "," read as the decimal
// point of a number; a text that is not one, or one out of the type's range,
// is refused. A number shows with up to 6 significant digits.
void DDX_Int(DataExchange& dx, int id, int& value);
void DDX_Float(DataExchange& dx, int id, float& value);
// Loading selects the first entry that begins with the value (any case), or,
// when none does, puts the value in the combo box's edit field.
void DDX_CBStringW(DataExchange& dx, int id, std::wstring& value);
// As "YYYY-MM-DD hh:mm:ss" in local time ("T" between the two is read too).
void DDX_TimeT(DataExchange& dx, int id, time_t& value);
void DDX_DelayText(DataExchange& dx, int id, int& seconds);
// Shown as text or as plain seconds; saving reads either form.
void DDX_DelayOrSeconds(DataExchange& dx, int id, int& seconds, bool asText);
void DDX_Delay(DataExchange& dx, int id, int& seconds);  // as "d h:m:s"

}  // namespace Dravenco
