#pragma once
// Frames whose view receives one extra value as it is created (the program
// view its instrument window), and the opening of a program-view frame on an
// instrument window.
#include <memory>

#include "views/CCreateContextEx.h"

namespace Dravenco {

class DviDocIStd;
class InstrWBase;
class PrgHost;

// The context of the frame being created by CreateNewFrameEx, null outside one.
CCreateContextEx* CreatingContext();

// A new frame of the program-view template on the window; its view owns the
// window from then on. Null (the window freed) when no frame or view results.
// The program installs it as the instrument windows' frame opener.
PrgHost* NewPrgFrame(DviDocIStd& document, std::unique_ptr<InstrWBase> window);

// The Program command of the Modbus instruments opens their window here, and
// the window's settings export and import work on its document.
void InstallInstrumentWindows();

}  // namespace Dravenco
