#pragma once
// The edit of a delay or an interval in a dialog: the user types a duration
// freely, and when the focus leaves after typing, what was typed is written
// again as the delay text. A text the program put in stays as it is.
#include "editors/CEdit.h"

namespace Dravenco {

class CEditFmt : public CEdit {
public:
    CEditFmt() = default;
    // A new edit object: unattached, and nothing typed.
    CEditFmt(const CEditFmt&) : CEdit() {}

    bool OnReflect(int notificationCode) override;

private:
    bool typed_ = false;
};

}  // namespace Dravenco
