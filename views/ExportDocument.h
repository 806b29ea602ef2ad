#pragma once
// What the spreadsheet exports need of the open document: its folder and date
// texts, the instruments of its network, and the operator's screen. The
// document implements it; tests give a fake.
#include <ctime>
#include <string>
#include <variant>
#include <vector>

#include "catalogue/InstrParPure.h"
#include "catalogue/MbpPure.h"
#include "comm/InstrParOptPlt.h"
#include "comm/MbpOptPlt.h"

namespace Dravenco {

struct OlderInstrumentModel {
    InstrPars pars;
    std::vector<InstrParOptPlt> plotOptions;  // beside pars
};

struct ModbusInstrumentModel {
    InsMBPars pars;
    std::vector<MbpOptPlt> plotOptions;  // beside pars
};

struct ExportedInstrument {
    std::wstring name;  // the name option of the instrument or sub-instrument
    std::variant<OlderInstrumentModel, ModbusInstrumentModel> model;
};

class ExportDocument {
public:
    virtual ~ExportDocument() = default;

    // The folder of the document's file, where the history files lie.
    virtual std::wstring DocFolder() const = 0;
    // A time in the date format of the document's graph options, on one line.
    virtual std::wstring DocDateText(time_t time) const = 0;
    // The instrument at the address, or the sub-instrument below it; both throw
    // a standard exception naming the address when there is none.
    virtual ExportedInstrument GetPresent(int address) const = 0;
    virtual ExportedInstrument GetPresent(int address, int sub) const = 0;

    // MB_ICONHAND | MB_SETFOREGROUND, as the exports show their errors.
    static constexpr unsigned errorBoxFlags = 0x10010;
    virtual void MessageBox(const std::wstring& text, const std::wstring& caption, unsigned flags) const = 0;
    // Opens the file with the program the desktop associates with it; false when that cannot start.
    virtual bool OpenWithShell(const std::wstring& path) const = 0;
};

}  // namespace Dravenco
