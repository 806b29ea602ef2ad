/*
 * Checks how loading an .xls workbook through a separate reader program turns that program's
 * answer or failure into an error text. LoadError reduces a load to one comparable string.
 * FakeReader writes a shell script into the test's folder, and a ScopedVariable names it in
 * XlsReaderVariable, which has to happen before the load. The first test sets no reader of its own
 * and feeds in a damaged fixture.
 */
#include "platform/sheet/XlsRead.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include "platform/sheet/XlsBook.h"
#include "tests/support/ScopedVariable.h"
#include "tests/support/TempFolderTest.h"

using namespace Dravenco;

namespace {

class XlsReaderProcess : public Testing::TempFolderTest {
protected:
    // The message of the error the workbook gives, or "read" when it loads.
    static std::string LoadError(const std::filesystem::path& workbook) {
        try {
            // An exception other than XlsError leaves this helper and fails the test, so a wrong
            // error type cannot pass for a message.
            XlsBook::Load(workbook.wstring());
            return "read";
        } catch (const XlsError& e) {
            return e.what();
        }
    }

    // A reader that answers as the script says.
    std::filesystem::path FakeReader(const std::string& script) const {
        const auto program = WriteFile("reader", "#!/bin/sh\n" + script + "\n");
        // The kernel starts a script through its "#!" line only when the file is executable.
        // Without the mode bits the cases would see a failed start instead of the scripted answer.
        chmod(program.c_str(), 0755);
        return program;
    }
};

TEST_F(XlsReaderProcess, AWorkbookThatBringsTheLibraryDownIsAClearError) {
    const auto damaged =
        std::filesystem::path(X571M_SOURCE_DIR) / "tests/fixtures/workbooks/text-longer-than-its-record.xls";
    const std::string error = LoadError(damaged);
    EXPECT_TRUE(error.starts_with("The workbook \"" + damaged.string() + "\" cannot be read: ")) << error;
}

TEST_F(XlsReaderProcess, AReaderThatFailsOrAnswersOutOfFormIsAClearError) {
    const auto workbook = WriteFile("book.xls", "");
    const std::string cannotRead = "The workbook \"" + workbook.string() + "\" cannot be read: ";
    // The number after "sheet" or "refused" is the length of the text on the next line: 3 for
    // "a/b", 8 for "no sheet". A refusal goes with exit status 3 and a complete answer with 0, so
    // a mismatch is an error in itself. The last script answers only when its single argument is
    // the workbook's path.
    const struct { std::string script; std::string error; } cases[] = {
        {"printf 'xlsread 1\\nsheet 1\\nS\\n'; kill -SEGV $$",
         "the workbook is damaged: its reader crashed (signal 11, Segmentation fault)"},
        {"kill -KILL $$", "its reader was killed (signal 9): the machine may lack the memory the workbook needs"},
        {"exit 1", "the workbook is damaged: its reader failed with exit status 1"},
        {"printf 'xlsread 1\\nsheet 1\\nS\\nend\\n'; exit 3", "its reader's exit status does not match its answer"},
        {"printf 'xlsread 1\\nrefused 2\\nno\\n'", "its reader's exit status does not match its answer"},
        {"printf 'xlsread 1\\nsheet 1\\nS\\nint 1 1 x\\nend\\n'",
         "its reader gave a malformed answer: \"x\" is not a number the form allows here"},
        {"printf 'xlsread 1\\nrefused 8\\nno sheet\\n'; exit 3", "no sheet"},
        {"printf 'xlsread 1\\nend\\n'", "it holds no sheet"},
        {"printf 'xlsread 1\\nsheet 3\\na/b\\nend\\n'", "Not a sheet name of the Excel 97-2003 format: \"a/b\""},
        {"[ \"$1\" = '" + workbook.string() + "' ] && [ $# = 1 ] && printf 'xlsread 1\\nsheet 1\\nS\\nend\\n'",
         "read"},
    };
    for (const auto& c : cases) {
        const Testing::ScopedVariable reader(XlsReaderVariable, FakeReader(c.script).c_str());
        // "read" is LoadError's own word for success and so has no prefix, while the other
        // expectations are reasons that follow the common beginning.
        EXPECT_EQ(LoadError(workbook), c.error == "read" ? c.error : cannotRead + c.error) << c.script;
    }

    const auto missing = folder_ / "no-reader";
    const Testing::ScopedVariable reader(XlsReaderVariable, missing.c_str());
    EXPECT_EQ(LoadError(workbook),
              cannotRead + "its reader \"" + missing.string() + "\" cannot be started (No such file or directory)");
}

// A pipe would hold the reader at its opening until its time ran out: nothing opens it.
TEST_F(XlsReaderProcess, WhatIsNoRegularFileIsRefusedBeforeTheReaderStarts) {
    // The script creates this file if it runs at all, so its absence at the end shows that none of
    // the four paths got as far as the reader.
    const auto started = folder_ / "started";
    const Testing::ScopedVariable reader(XlsReaderVariable, FakeReader("touch '" + started.string() + "'").c_str());
    for (const std::filesystem::path& path : {temp_.Fifo("pipe.xls"), std::filesystem::path("/dev/zero"), folder_})
        EXPECT_EQ(LoadError(path), "The workbook \"" + path.string() + "\" cannot be read: not a regular file");
    EXPECT_EQ(LoadError(folder_ / "missing.xls"),
              "The workbook \"" + (folder_ / "missing.xls").string() + "\" cannot be read: No such file or directory");
    EXPECT_FALSE(std::filesystem::exists(started));
}

TEST_F(XlsReaderProcess, TheReaderIsLookedForBesideTheRunningProgram) {
    const Testing::ScopedVariable unset(XlsReaderVariable, nullptr);
    // On Linux this link names the running binary, so the expected place does not depend on the
    // working directory.
    EXPECT_EQ(XlsReaderProgram(), std::filesystem::read_symlink("/proc/self/exe").parent_path() / "x571m-xlsread");
}

}  // namespace
