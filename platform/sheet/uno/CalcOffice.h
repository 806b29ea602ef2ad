#pragma once
// One headless LibreOffice instance of our own, driven through its UNO API:
// started on a private pipe with a user profile in a fresh temporary folder,
// and ended by its own process id. Documents are always loaded with macros
// never run and links never updated.
#include <sys/types.h>

#include <memory>
#include <string>

namespace Dravenco {

class CalcBook;

// The LibreOffice program we start is installed.
bool CalcOfficeInstalled();

// Throws BadAutoWrap, with the text OpenWorkbook gives, when the path names no
// regular file: a FIFO would hold the instance, and us, for ever. Needs no
// instance, so that a workbook can be refused before one is started.
void CheckWorkbookFile(const std::wstring& path);

class CalcOffice {
public:
    // Starts the instance and waits until it answers; throws BadAutoWrap when
    // it cannot be started or reached (nothing is left running then).
    CalcOffice();
    // Quit(): no instance outlives its object.
    ~CalcOffice();
    CalcOffice(const CalcOffice&) = delete;
    CalcOffice& operator=(const CalcOffice&) = delete;

    // A new workbook with Calc's one default sheet; throws BadAutoWrap.
    std::unique_ptr<CalcBook> AddWorkbook();
    // The workbook of the file; throws BadAutoWrap (see CheckWorkbookFile).
    std::unique_ptr<CalcBook> OpenWorkbook(const std::wstring& path);

    // Ends the instance: asks it to terminate, waits a while, then kills it and
    // removes its profile. Workbooks still open are dropped unsaved. Idempotent.
    void Quit();
    pid_t Pid() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace Dravenco
