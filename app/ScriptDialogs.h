#pragma once
// The dialogs that scripts open, installed for the scripting layer below.

namespace Dravenco {

void InstallScriptDialogs();

}  // namespace Dravenco
