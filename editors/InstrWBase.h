#pragma once
// The three faces of an instrument window: what the hosting program view sees
// (its form's template, and every message and command of the form first),
// and what the Program command of each network sees (show it). A window
// derives from the command's face first, then from the view's; the view owns
// it through the view's face.
#include <vector>

#include <wx/event.h>

namespace Dravenco {

class InstrWBase {
public:
    virtual ~InstrWBase() = default;
    // A complete dialog template, whose controls become the view's form.
    virtual std::vector<unsigned char> BuildTemplate() = 0;
    // True when the window consumed the event.
    virtual bool PreTranslateMessage(wxEvent& event) = 0;
    // (control or command id, notification or command code, extra) → handled;
    // false lets the view route it further.
    virtual bool Msg(unsigned nID, int nCode, void* pExtra) = 0;
};

// Of a Modbus instrument.
class InsMBWin {
public:
    virtual ~InsMBWin() = default;
    virtual void Show() = 0;
};

// Of an instrument of the older network.
class InstrWin {
public:
    virtual ~InstrWin() = default;
    virtual void Show() = 0;
};

}  // namespace Dravenco
