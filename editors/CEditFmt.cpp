/*
 * Notes typing at EN_CHANGE and rewrites a typed duration when the focus leaves, consuming both
 * notifications.
 */
#include "editors/CEditFmt.h"

#include "editors/OptionEntries.h"
#include "editors/templates/WinConstants.h"

namespace Dravenco {

bool CEditFmt::OnReflect(int notificationCode) {
    if (notificationCode == Win::EN_CHANGE) {
        typed_ = true;
        return true;
    }
    if (notificationCode == Win::EN_KILLFOCUS) {
        const std::wstring text = GetWindowText();
        if (typed_ && IsDurationEntry(kind_, text)) SetWindowText(RewriteDuration(kind_, text));
        // Cleared even when nothing was rewritten, so the next rewriting needs new typing.
        typed_ = false;
        return true;
    }
    return false;
}

}  // namespace Dravenco
