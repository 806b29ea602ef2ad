#include "editors/CEditFmt.h"

#include "core/Durations.h"
#include "editors/templates/WinConstants.h"

namespace Dravenco {

bool CEditFmt::OnReflect(int notificationCode) {
    if (notificationCode == Win::EN_CHANGE) {
        typed_ = true;
        return true;
    }
    if (notificationCode == Win::EN_KILLFOCUS) {
        if (typed_) SetWindowText(DelayToText(TextToDelay(GetWindowText())));
        typed_ = false;
        return true;
    }
    return false;
}

}  // namespace Dravenco
