#pragma once
// The program's command line: an optional document path and switches written
// after "-" ("/" starts a path here). A switch takes the value "TRUE", or the plain parameter
// that follows it; that parameter still counts as the document path.
#include <map>
#include <string>
#include <vector>

namespace Dravenco {

class CommandLineInfoEx {
public:
    static CommandLineInfoEx Parse(const std::vector<std::wstring>& arguments);  // without the program name

    void ParseParam(const std::wstring& parameter, bool isSwitch);
    // Names compare exactly: "NOLOGO" is not "nologo".
    bool HasOption(const std::wstring& name) const { return options_.count(name) != 0; }
    std::wstring Option(const std::wstring& name) const;
    // Empty: a new unnamed document.
    const std::wstring& FileName() const { return fileName_; }

private:
    std::map<std::wstring, std::wstring> options_;
    std::wstring lastOption_;
    std::wstring fileName_;
};

}  // namespace Dravenco
