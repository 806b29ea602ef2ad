/*
 * Attaches the edit it owns to a form's item, answering false when it holds none, and wraps a new
 * CEditOpt.
 */
#include "editors/CEFInd.h"

#include "editors/CEditOpt.h"

namespace Dravenco {

bool CEFIndPlain::SubclassItem(unsigned id, wxWindow* parent) { return edit_ && edit_->SubclassDlgItem(id, parent); }

std::unique_ptr<CEFInd> NewCEditOpt(std::optional<DurationKind> duration, bool markChanges) {
    return std::make_unique<CEFIndPlain>(std::make_unique<CEditOpt>(duration, markChanges));
}

}  // namespace Dravenco
