#pragma once
// An edit that chooses its own colours: the realised edit asks it after every
// text, notification and command, and paints with what it answers.
#include <wx/colour.h>

#include "editors/CEdit.h"

namespace Dravenco {

// An invalid colour stands for the edit's usual one.
struct EditColours {
    wxColour text;
    wxColour background;
};

class CEditSmart : public CEdit {
public:
    virtual EditColours SmartColor(const EditColours& defaults) const = 0;
};

}  // namespace Dravenco
