#pragma once
// The raw form of parameter values on the serial line and in history files.
#include <vector>

namespace Dravenco {
using VUC = std::vector<unsigned char>;
}
