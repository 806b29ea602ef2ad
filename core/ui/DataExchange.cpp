/*
 * Moves values between a dialog's controls and variables in the direction that saveAndValidate
 * gives: true reads the control into the variable, false shows the variable in the control. A
 * dialog can therefore run one list of calls both to fill itself and to save. The text shown and
 * the parser that reads it back belong together, so a change to one side of a delay function needs
 * the other side changed too.
 */
#include "core/ui/DataExchange.h"

#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/datetime.h>

#include "core/Durations.h"
#include "core/TextConvert.h"
#include "core/ui/DhmsDelays.h"
#include "core/ui/DlgControls.h"
#include "core/ui/OleDates.h"

namespace Dravenco {

void DDX_CheckBool(DataExchange& dx, int id, bool& value) {
    if (dx.saveAndValidate)
        value = ButtonGetCheckState(dx.dialog, id) != 0;
    else
        ButtonSetCheck(dx.dialog, id, value ? 1 : 0);
}

void DDX_TextW(DataExchange& dx, int id, std::wstring& value) {
    if (dx.saveAndValidate)
        value = EditGetText(dx.dialog, id);
    else
        EditSetText(dx.dialog, id, value);
}

namespace {

constexpr const char* kCBStringW = "In DV::DDX_CBStringW(CDataExchange* pDX,int id,std::wstring& value)";

// Ignores case and returns the first match in list order: among "Slow", "Standard" and "Stop" the
// start "st" gives 1. Without a match the result is wxNOT_FOUND.
int FirstEntryBeginningWith(const wxChoice& list, const wxString& start) {
    const wxString lowerStart = start.Lower();
    for (unsigned i = 0; i < list.GetCount(); ++i)
        if (list.GetString(i).Lower().StartsWith(lowerStart)) return static_cast<int>(i);
    return wxNOT_FOUND;
}

}  // namespace

void DDX_CBStringW(DataExchange& dx, int id, std::wstring& value) {
    auto* list = dynamic_cast<wxChoice*>(DlgItem(dx.dialog, id));  // wxComboBox is one too
    if (!list) throw BadDlgItem(kCBStringW);
    auto* combo = dynamic_cast<wxComboBox*>(list);
    if (dx.saveAndValidate) {
        // A combo box can hold typed text that is not in its list, so its text is read; a plain
        // choice gives its selected entry, or an empty string when none is selected.
        value = (combo ? combo->GetValue() : list->GetStringSelection()).ToStdWstring();
        return;
    }
    // An empty value selects nothing: every entry begins with it, and taking
    // the first would store that entry at the next save.
    const int entry = value.empty() ? wxNOT_FOUND : FirstEntryBeginningWith(*list, value);
    if (entry != wxNOT_FOUND)
        list->SetSelection(entry);
    else if (combo)
        combo->SetValue(value);
    else
        list->SetSelection(wxNOT_FOUND);
}

namespace {

bool ParseLocalDateTime(const wxString& text, wxDateTime& date) {
    const wxString trimmed = wxString(text).Trim(true).Trim(false);
    // Only the form shown: a looser reader takes "2024-13-01" for another day.
    return date.ParseISOCombined(trimmed, ' ') || date.ParseISOCombined(trimmed, 'T');
}

}  // namespace

void DDX_TimeT(DataExchange& dx, int id, time_t& value) {
    if (!dx.saveAndValidate) {
        EditSetText(dx.dialog, id, ToOleDateTime(value).FormatISOCombined(' ').ToStdWstring());
        return;
    }
    const std::wstring text = EditGetText(dx.dialog, id);
    wxDateTime date;
    if (!ParseLocalDateTime(text, date))
        throw DataExchangeFailure("DDX_TimeT: \"" + WStrToStr(text) + "\" is not a date and time");
    // Reached only with a text that parsed, so a refused one leaves the caller's value as it was.
    value = OleDateToTime(date);
}

void DDX_DelayText(DataExchange& dx, int id, int& seconds) {
    if (dx.saveAndValidate)
        seconds = TextToDelay(EditGetText(dx.dialog, id));
    else
        EditSetText(dx.dialog, id, DelayToText(seconds));
}

void DDX_DelayOrSeconds(DataExchange& dx, int id, int& seconds, bool asText) {
    // The flag changes only what is shown: on saving, both paths read the control with
    // TextToDelay.
    if (asText) return DDX_DelayText(dx, id, seconds);
    if (dx.saveAndValidate)
        seconds = TextToDelay(EditGetText(dx.dialog, id));
    else
        EditSetText(dx.dialog, id, IntToWStr(seconds));
}

void DDX_Delay(DataExchange& dx, int id, int& seconds) {
    if (dx.saveAndValidate)
        seconds = DhmsTextToDelay(EditGetText(dx.dialog, id));
    else
        EditSetText(dx.dialog, id, DelayToDhmsText(seconds));
}

}  // namespace Dravenco
