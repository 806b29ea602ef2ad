// x571m-xlsread <workbook>: reads a workbook of the Excel 97-2003 format and
// writes its sheets and cells on the standard output (see XlsAnswer.h). It
// runs apart from x571m so that a damaged workbook that brings libfreexl down
// takes only this process with it.
#include <exception>
#include <iostream>

#include "platform/sheet/XlsAnswer.h"
#include "platform/sheet/xlsread/FreeXlWorkbook.h"

using namespace Dravenco;

namespace {

int Write(const std::string& answer, int status) {
    std::cout.write(answer.data(), static_cast<std::streamsize>(answer.size()));
    std::cout.flush();
    return std::cout ? status : 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: x571m-xlsread <workbook.xls>\n";
        return 2;
    }
    try {
        return Write(XlsAnswerText(ReadWithFreeXl(argv[1])), 0);
    } catch (const std::exception& e) {
        return Write(XlsRefusalText(e.what()), XlsRefusedStatus);
    }
}
