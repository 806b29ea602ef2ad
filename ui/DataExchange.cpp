#include "ui/DataExchange.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <string_view>
#include <type_traits>

#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/datetime.h>

#include "core/Dictionary.h"
#include "core/Durations.h"
#include "core/NumberEntry.h"
#include "core/TextConvert.h"
#include "core/Utf8WStreamBuf.h"
#include "ui/DhmsDelays.h"
#include "ui/DlgControls.h"
#include "ui/OleDates.h"

namespace Dravenco {

DataExchangeFailure::DataExchangeFailure(std::wstring reason, int id)
    : std::invalid_argument(WideToUtf8(reason)), reason(std::move(reason)), id(id) {}

void NoteShown(DataExchange& dx, int id) {
    if (dx.shown) (*dx.shown)[id] = EditGetText(dx.dialog, id);
}

bool LeftAsShown(const DataExchange& dx, int id) {
    if (!dx.shown) return false;
    const auto shown = dx.shown->find(id);
    return shown != dx.shown->end() && shown->second == EditGetText(dx.dialog, id);
}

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

// The text without the blanks around it, when it holds nothing but ASCII.
std::optional<std::string> TrimmedAscii(const std::wstring& text) {
    const size_t first = text.find_first_not_of(L" \t\r\n");
    if (first == std::wstring::npos) return std::string();
    const std::wstring_view kept(text.data() + first, text.find_last_not_of(L" \t\r\n") + 1 - first);
    std::string ascii;
    for (wchar_t c : kept) {
        if (c < 0 || c > 0x7F) return std::nullopt;
        ascii.push_back(static_cast<char>(c));
    }
    return ascii;
}

// An Italian operator types "2,5": in a number that may have decimals a
// comma is the decimal point.
template <class Number>
std::optional<Number> ReadNumber(const std::wstring& text) {
    std::optional<std::string> ascii = TrimmedAscii(text);
    if (!ascii || !IsNumberEntry(std::wstring(ascii->begin(), ascii->end()))) return std::nullopt;
    if constexpr (std::is_floating_point_v<Number>) std::replace(ascii->begin(), ascii->end(), ',', '.');
    const char* first = ascii->data();
    const char* last = first + ascii->size();
    if (*first == '+' && last - first > 1 && first[1] != '-') ++first;
    Number value{};
    const auto [end, error] = std::from_chars(first, last, value);
    if (error != std::errc() || end != last) return std::nullopt;
    if constexpr (std::is_floating_point_v<Number>)
        if (!std::isfinite(value)) return std::nullopt;
    return value;
}

// Six significant digits, never in exponent form: the field must read back what it shows.
std::wstring FloatText(float value) {
    char text[64];
    auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::general, 6);
    std::string shown(text, result.ptr);
    if (shown.find('e') != std::string::npos) {
        result = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 6);
        shown.assign(text, result.ptr);
        shown.erase(shown.find_last_not_of('0') + 1);
        if (shown.back() == '.') shown.pop_back();
    }
    return StrToWStr(shown);
}

// The text as the operator left it, blanks around it dropped, for a message.
std::wstring Typed(const DataExchange& dx, int id) { return TrimBlanks(EditGetText(dx.dialog, id)); }

}  // namespace

void DDX_Int(DataExchange& dx, int id, int& value) {
    if (!dx.saveAndValidate) {
        EditSetText(dx.dialog, id, IntToWStr(value));
        return NoteShown(dx, id);
    }
    if (LeftAsShown(dx, id)) return;
    const std::optional<int> number = ReadNumber<int>(EditGetText(dx.dialog, id));
    if (!number) throw DataExchangeFailure(Translate(L"CTW_DX_Not_integer", {Typed(dx, id)}), id);
    value = *number;
}

void DDX_Float(DataExchange& dx, int id, float& value) {
    if (!dx.saveAndValidate) {
        EditSetText(dx.dialog, id, FloatText(value));
        return NoteShown(dx, id);
    }
    if (LeftAsShown(dx, id)) return;
    const std::optional<float> number = ReadNumber<float>(EditGetText(dx.dialog, id));
    if (!number) throw DataExchangeFailure(Translate(L"CTW_DX_Not_number", {Typed(dx, id)}), id);
    value = *number;
}

namespace {

constexpr const char* kCBStringW = "In DV::DDX_CBStringW(CDataExchange* pDX,int id,std::wstring& value)";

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
        return NoteShown(dx, id);
    }
    if (LeftAsShown(dx, id)) return;
    wxDateTime date;
    if (!ParseLocalDateTime(EditGetText(dx.dialog, id), date)) {
        // The form shown with this moment, which an operator recognises.
        const std::wstring example = wxDateTime::Now().FormatISOCombined(' ').ToStdWstring();
        throw DataExchangeFailure(Translate(L"CTW_DX_Not_date", {Typed(dx, id), example}), id);
    }
    value = OleDateToTime(date);
}

void DDX_DelayText(DataExchange& dx, int id, int& seconds) {
    if (dx.saveAndValidate)
        seconds = TextToDelay(EditGetText(dx.dialog, id));
    else
        EditSetText(dx.dialog, id, DelayToText(seconds));
}

void DDX_DelayOrSeconds(DataExchange& dx, int id, int& seconds, bool asText) {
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
