#pragma once
// Reading a dialog template's bytes back into its items, as the realiser does
// before it creates the windows. Only the form that InterfWin writes is read:
// a header with no menu, the standard class and a font, at least one control,
// controls with a class ordinal, a text title and no creation data, zero
// padding, nothing after the last control. Anything else is refused with a
// TemplateError that says what and where.
#include <span>
#include <stdexcept>

#include "editors/templates/InterfWin.h"

namespace Dravenco {

struct TemplateError : std::invalid_argument {
    using std::invalid_argument::invalid_argument;
};

// The container's id, class and extended style come back as 0; positions as
// signed 16-bit values, ids and classes as unsigned ones.
InterfWin ParseWinTemplate(std::span<const unsigned char> bytes);

}  // namespace Dravenco
