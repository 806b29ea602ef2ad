#pragma once
// Controls sized from their texts. A template gives each control a size in
// dialog units; the texts the dictionary puts in them, in the language and
// font shown, may need more. A control whose text does not fit is widened to
// the text's measured extent; where it would then cover another control,
// the controls to its right that stand beside its column move right
// together, so rows and columns stay aligned.
#include <wx/window.h>

namespace Dravenco {

// The extra width the form's content needs after the fit (0: none).
int FitControlsToTexts(wxWindow& form);

}  // namespace Dravenco
