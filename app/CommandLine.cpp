/*
 * Sorts the arguments into options and a document path in one pass, with lastOption_ holding the
 * switch that may still take a value.
 */
#include "app/CommandLine.h"

namespace Dravenco {

CommandLineInfoEx CommandLineInfoEx::Parse(const std::vector<std::wstring>& arguments) {
    CommandLineInfoEx info;
    for (const std::wstring& argument : arguments) {
        // A lone "-" is too short for a switch and counts as a plain parameter.
        const bool isSwitch = argument.size() > 1 && argument[0] == L'-';
        info.ParseParam(isSwitch ? argument.substr(1) : argument, isSwitch);
    }
    return info;
}

void CommandLineInfoEx::ParseParam(const std::wstring& parameter, bool isSwitch) {
    if (isSwitch) {
        options_[parameter] = L"TRUE";
        lastOption_ = parameter;
        return;
    }
    // The arguments "-a one two" set both option a and the path to "one"; "two" changes nothing,
    // as the path is already taken.
    if (!lastOption_.empty()) {
        options_[lastOption_] = parameter;
        lastOption_.clear();
    }
    if (fileName_.empty()) fileName_ = parameter;
}

std::wstring CommandLineInfoEx::Option(const std::wstring& name) const {
    const auto found = options_.find(name);
    return found == options_.end() ? L"" : found->second;
}

}  // namespace Dravenco
