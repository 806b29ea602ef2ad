#include "platform/process/ShellFiles.h"

#include "core/FileHelpers.h"
#include "platform/process/Process.h"

namespace Dravenco {

bool OpenWithShell(std::wstring path) {
    StartProcess({"xdg-open", WidePath(path).string()});
    return true;
}

bool FileOpen(std::wstring fileName) {
    const std::string name = WidePath(CheckedFileName(std::move(fileName))).string();
    StartProcess({name});
    return true;
}

bool FileOpenWith(std::wstring program, std::wstring file) {
    const std::string programPath = WidePath(CheckedFileName(std::move(program))).string();
    const std::string filePath = WidePath(CheckedFileName(std::move(file))).string();
    StartProcess({programPath, filePath});
    return true;
}

}  // namespace Dravenco
