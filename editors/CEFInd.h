#pragma once
// An owning handle of one of the program's edits, through which a window
// keeps its edits in a container of shared pointers and attaches them to the
// items of its form.
#include <memory>
#include <optional>

#include <wx/window.h>

#include "core/Durations.h"
#include "editors/CEdit.h"

namespace Dravenco {

class CEFInd {
public:
    virtual ~CEFInd() = default;
    // False when the parent has no such edit or it is attached already.
    virtual bool SubclassItem(unsigned id, wxWindow* parent) = 0;
    virtual CEdit* GetEdit() const = 0;
};

class CEFIndPlain : public CEFInd {
public:
    explicit CEFIndPlain(std::unique_ptr<CEdit> edit) : edit_(std::move(edit)) {}
    bool SubclassItem(unsigned id, wxWindow* parent) override;
    CEdit* GetEdit() const override { return edit_.get(); }

private:
    std::unique_ptr<CEdit> edit_;
};

// A CEditOpt that rewrites its text as that kind of duration when one is given.
std::unique_ptr<CEFInd> NewCEditOpt(std::optional<DurationKind> duration, bool markChanges);

}  // namespace Dravenco
