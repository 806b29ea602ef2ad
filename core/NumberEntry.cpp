/*
 * Scans the text once and refuses it at the first character that does not fit.
 */
#include "core/NumberEntry.h"

namespace Dravenco {

bool IsNumberEntry(std::wstring_view text) {
    if (!text.empty() && (text.front() == L'+' || text.front() == L'-')) text.remove_prefix(1);
    bool digit = false, point = false;
    for (const wchar_t c : text) {
        if (c >= L'0' && c <= L'9') {
            digit = true;
        } else if ((c == L'.' || c == L',') && !point) {
            point = true;
        } else {
            return false;
        }
    }
    // Empty text, "+" and "," end here without a digit and are refused; "5." and ",5" pass.
    return digit;
}

}  // namespace Dravenco
