#pragma once
// The edit of a delay or a run-hour counter in a dialog or a form: the user
// types a duration freely, and when the focus leaves after typing, what was
// typed is written again in the duration's own text. A text the program put
// in stays as it is, and so does a typed text that is no duration, so that
// reading the edit refuses it instead of taking it for 0.
#include "core/Durations.h"
#include "editors/CEdit.h"

namespace Dravenco {

class CEditFmt : public CEdit {
public:
    explicit CEditFmt(DurationKind kind = DurationKind::delay) : kind_(kind) {}
    // A new edit object of the same kind: unattached, and nothing typed.
    CEditFmt(const CEditFmt& other) : CEdit(), kind_(other.kind_) {}

    bool OnReflect(int notificationCode) override;

private:
    DurationKind kind_;
    bool typed_ = false;
};

}  // namespace Dravenco
