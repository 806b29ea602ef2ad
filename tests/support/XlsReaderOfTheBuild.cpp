// Linked into every suite that reads workbooks: the reader program is the one
// of this build tree, not one beside the test program. A reader chosen in the
// environment beforehand stays chosen.
#include <cstdlib>

#include "platform/sheet/XlsRead.h"

namespace {
const bool chosen = setenv(Dravenco::XlsReaderVariable, X571M_XLSREAD_PROGRAM, 0) == 0;
}
