#pragma once
// Reading a written workbook back with an independent reader (python3-xlrd),
// as lines "sheet, row, column, kind, value, bold, number format" joined by tabs.
#include <array>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

namespace Dravenco::Testing {

inline std::string RunXlrdScript(const char* name, const std::filesystem::path& workbook) {
    const std::string script = std::string(X571M_SOURCE_DIR) + "/tests/platform/sheet/" + name;
    const std::string command = "/usr/bin/python3 -B '" + script + "' '" + workbook.string() + "' 2>&1";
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

}  // namespace Dravenco::Testing
