#pragma once
// The plant document's menu commands, each a function over the document's
// standard interface: the permission test where a command changes the plant
// or its stored options, the change, the modified mark and the signal that
// tells the views. What they show goes through the prompt interface and
// InstalledDocCommandUi.
#include <vector>

namespace Dravenco {

class DviDocIStd;

std::vector<int> DocCommandIds();
// False for an id that is none of the document's commands.
bool RunDocCommand(int id, DviDocIStd& document);

}  // namespace Dravenco
