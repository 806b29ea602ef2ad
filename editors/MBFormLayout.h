#pragma once
// The form of a Modbus instrument's window: a row of fourteen command buttons,
// then a label and a value control per shown parameter, in columns of at most
// the document's rows per column. Dialog units throughout.
#include <string>
#include <vector>

#include "editors/FormGrid.h"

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

FormLayout LayOutMBForm(const MBFormInput& input);

}  // namespace Dravenco
