#pragma once
// The form of a Modbus instrument's window: a row of fourteen command buttons,
// then a label and a value control per shown parameter, in columns of at most
// the document's rows per column. Dialog units throughout.
#include <string>
#include <vector>

#include "editors/InstrForm.h"
#include "editors/templates/InterfItem.h"

namespace Dravenco {

struct MBFormRow {
    std::wstring label;
    bool shown = true;
    bool newColumn = false;  // starts a column unless it opens one already
    bool isBit = false;      // a three-state tick box, else an edit
    bool editable = false;
};

struct MBFormInput {
    std::wstring title;
    int fontSize = 0;
    std::wstring fontName;
    std::vector<std::wstring> buttons;  // the fourteen captions, in id order
    std::vector<MBFormRow> rows;        // one per parameter position
    int rowsPerColumn = 44;             // at least 1
    bool timeAsDHMS = true;             // wider value controls
};

struct MBFormLayout {
    std::vector<InterfItem> items;     // the container first
    std::vector<ControlSlot> controls; // one per parameter position
};

MBFormLayout LayOutMBForm(const MBFormInput& input);

// The point size of the form's font for a font height in logical units.
int FormFontSize(int lfHeight);

}  // namespace Dravenco
