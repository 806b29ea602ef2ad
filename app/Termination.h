#pragma once
// A request from outside to end the program (a logout, a shutdown, a service
// stop: SIGTERM) closes it as Exit does, also while dialogs are up: the
// dialogs end first (as Cancel), then Exit runs from the main loop, with no
// dialog's loop left under it.
namespace Dravenco {

// The process's signal dispositions: SIGTERM asks to end; SIGPIPE and SIGXFSZ
// are ignored, so a write to a closed pipe or past the file-size limit fails
// with its error instead of killing the program.
void InstallSignalDispositions();

// What a SIGTERM leads to, on the window thread: every modal dialog ends as
// Cancel, none opens meanwhile, then the main frame gets Exit.
void EndAsRequested();

}  // namespace Dravenco
