/*
 * Gives test fixtures a scratch folder and helpers that write and read files byte for byte. A
 * fixture that overrides SetUp or TearDown has to call these, or the folder is missing or stays
 * behind.
 */
#pragma once
// A fresh folder per test case, removed afterwards; test cases run in
// parallel, each in its own process.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace Dravenco::Testing {

class TempFolder : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = std::filesystem::temp_directory_path() /
                  ("x571m-" + std::to_string(getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Process ids are reused, so a run that was killed may have left a folder of the same
        // name.
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    std::filesystem::path WriteFile(const std::string& name, const std::string& text) const {
        std::filesystem::path file = folder_ / name;
        // The stream is a temporary, so the file is flushed and closed before its path is
        // returned.
        std::ofstream(file, std::ios::binary) << text;
        return file;
    }
    // A file that cannot be opened reads as an empty string.
    static std::string ReadFile(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    std::filesystem::path folder_;
};

}  // namespace Dravenco::Testing
