#include "editors/MBFormLayout.h"

#include "core/Assertion.h"
#include "core/ConstNumbers.h"

namespace Dravenco {

FormLayout LayOutMBForm(const MBFormInput& input) {
    DRAVENCO_ASSERT(input.buttons.size() == 14, L"The Modbus form has fourteen buttons");
    FormLayout out;
    out.items.push_back(FormContainer(input.title, input.fontSize, input.fontName));
    // Nine wide buttons, then five narrow ones.
    std::vector<FormButton> buttons;
    for (int k = 0; k < 14; ++k) buttons.push_back({CI_Ctrl_First + k, k < 9 ? 60 : 20, input.buttons[k]});
    const int buttonRowEnd = PlaceButtons(out.items, buttons);

    FormGrid grid(out.items, input.rowsPerColumn, input.timeAsDHMS, CI_Ctrl_First + 14);
    out.controls.assign(input.rows.size(), ControlSlot{});
    for (size_t i = 0; i < input.rows.size(); ++i) {
        const MBFormRow& row = input.rows[i];
        if (!row.shown) continue;
        grid.PlaceRow(0, row.newColumn);
        grid.Label(row.label, 80);
        out.controls[i] = {row.isBit ? grid.TickBox(!row.editable) : grid.Edit(!row.editable), row.isBit};
        grid.EndRow();
    }
    grid.Finish(buttonRowEnd);
    return out;
}

}  // namespace Dravenco
