#pragma once
// Reading a written workbook back with an independent reader (python3-xlrd),
// as lines "sheet, row, column, kind, value, bold, number format" joined by tabs,
// and rewriting one with an independent writer (python3-xlwt).
#include <array>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

namespace Dravenco::Testing {

inline std::string RunXlrdScript(const char* name, const std::filesystem::path& workbook,
                                 const std::string& more = "") {
    const std::string script = std::string(X571M_SOURCE_DIR) + "/tests/platform/sheet/" + name;
    const std::string command = "/usr/bin/python3 -B '" + script + "' '" + workbook.string() + "' " + more + " 2>&1";
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    if (!pipe) throw std::runtime_error("cannot start the independent reader");
    std::string out;
    std::array<char, 4096> buffer;
    for (size_t n; (n = fread(buffer.data(), 1, buffer.size(), pipe.get())) > 0;) out.append(buffer.data(), n);
    return out;
}

inline std::string XlrdDump(const std::filesystem::path& workbook) { return RunXlrdScript("xls_dump.py", workbook); }
// "ok\n" when the string index after the shared strings is whole and right.
inline std::string XlrdExtSstCheck(const std::filesystem::path& workbook) {
    return RunXlrdScript("xls_extsst.py", workbook);
}

// Writes a copy of the workbook through an independent writer (python3-xlwt)
// with the cell at (row, column) of its first sheet, from 1, made a number or a
// text; "ok\n" when it was written.
inline std::string XlwtRetype(const std::filesystem::path& from, const std::filesystem::path& to, int row, int column,
                              bool number, const std::string& value) {
    return RunXlrdScript("xls_retype.py", from,
                         "'" + to.string() + "' " + std::to_string(row) + " " + std::to_string(column) +
                             (number ? " number '" : " text '") + value + "'");
}

}  // namespace Dravenco::Testing
