#pragma once
// The one-line status of an instrument for the status view and scripts: the
// label and value of every parameter marked for the status view, joined by
// " - ", with "***" for a value of a kind not yet received.
#include <string>

#include "network/MBNd.h"
#include "network/Node.h"

namespace Dravenco {

std::wstring StatusText(const Node& node);
std::wstring StatusText(const MBNd& node);

}  // namespace Dravenco
