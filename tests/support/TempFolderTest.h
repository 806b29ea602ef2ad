#pragma once
// A test fixture over a fresh TempFolder, for suites whose cases all need one.
#include <gtest/gtest.h>

#include "tests/support/TempFolder.h"

namespace Dravenco::Testing {

class TempFolderTest : public ::testing::Test {
protected:
    std::filesystem::path WriteFile(const std::string& name, const std::string& text) const {
        return temp_.Write(name, text);
    }
    static std::string ReadFile(const std::filesystem::path& file) { return TempFolder::Read(file); }

    TempFolder temp_;
    const std::filesystem::path& folder_ = temp_.Path();
};

}  // namespace Dravenco::Testing
