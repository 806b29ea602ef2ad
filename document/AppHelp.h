#pragma once
// The Help menu's three commands hand the user over to material outside the
// program: each starts its script from the folder "Scripts" of the program
// folder, without arguments, and returns at once; the script decides what to
// show. They need no open document. Without the desktop's opener, through
// which the shipped scripts show the manuals, a message box says so first.
namespace Dravenco {

void InstrumentUserManual();  // "LngPick.bat"
void KaltanoMonitorHelp();    // "LngPickHlp.bat"
void PythonAPIHelp();         // "PythonAPIHelp.bat"

}  // namespace Dravenco
