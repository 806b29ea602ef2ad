#pragma once
// What a catch-all caught, in words, for the line it logs after the program's
// own text: the text of a standard exception, else the type of what was
// thrown (the program's own error records carry no text), else that nothing
// tells. Call it only inside a catch block; a thread's forced unwind passes
// through it.
#include <string>

namespace Dravenco {

std::wstring CaughtExceptionText();

}  // namespace Dravenco
