/*
 * Runs the modal font dialog and writes the caller's variables only after OK.
 */
#include "ui/PickFont.h"

#include <wx/fontdlg.h>

#include "ui/ColourConvert.h"

namespace Dravenco {

bool PickFont(wxFont& target, const wxFont& start, COLORREF startColour, COLORREF* chosenColour) {
    wxFontData data;
    data.SetInitialFont(start);
    data.SetColour(ToWxColour(startColour));
    data.EnableEffects(true);
    wxFontDialog dialog(nullptr, data);
    if (dialog.ShowModal() != wxID_OK) return false;
    // A reference into the dialog's own data, so font and colour are copied out before the dialog
    // is destroyed.
    const wxFontData& chosen = dialog.GetFontData();
    if (chosenColour) *chosenColour = FromWxColour(chosen.GetColour());
    target = chosen.GetChosenFont();
    return true;
}

}  // namespace Dravenco
