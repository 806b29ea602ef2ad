#pragma once
// What the spreadsheet exports need of the open document: its folder and date
// texts, its network of instruments, and the operator's screen. The document
// implements it; tests give a fake.
#include <ctime>
#include <string>

#include "network/InstrNet.h"

namespace Dravenco {

class ExportDocument {
public:
    virtual ~ExportDocument() = default;

    // The folder of the document's file, where the history files lie.
    virtual std::wstring DocFolder() const = 0;
    // A time in the date format of the document's graph options, on one line.
    virtual std::wstring DocDateText(time_t time) const = 0;
    // The instruments of the document's network.
    virtual const InstrNet& Network() const = 0;

    // MB_ICONHAND | MB_SETFOREGROUND, as the exports show their errors.
    static constexpr unsigned errorBoxFlags = 0x10010;
    virtual void MessageBox(const std::wstring& text, const std::wstring& caption, unsigned flags) const = 0;
    // Opens the file with the program the desktop associates with it; false when that cannot start.
    virtual bool OpenWithShell(const std::wstring& path) const = 0;
};

}  // namespace Dravenco
