#pragma once
// Texts of Python objects and of the pending Python error, errors as Python
// objects, script files, and the namespace of "__main__". All but the file
// checks and EventScriptPath need the interpreter lock (GILGuard).
#include <string>
#include <utility>

#include <boost/python/object.hpp>

namespace Dravenco::Python {

namespace bp = boost::python;

// The text of a Python str; the empty text for anything else.
std::wstring Str(const bp::object& object);
// str() of the object; the empty text when that fails.
std::wstring ExtractException(const bp::object& object);
// Takes the pending Python error out of the interpreter: type, value and traceback texts.
std::wstring ExtractException();
std::wstring ExtractExceptionCatch();

// A Python Err holding the text; ErrorLog writes the text to the error log first.
bp::object Error(const std::wstring& text);
bp::object ErrorLog(const std::wstring& text);
// (true, its text) when the object is an Err, else (false, "").
std::pair<bool, std::wstring> GetError(const bp::object& object);

// The file opens for reading (a folder does not).
bool FileExists(const std::wstring& path);
bool FileExistsCatch(const std::wstring& path);
// folder/hooks/events/fileName
std::wstring EventScriptPath(const std::wstring& folder, const std::wstring& fileName);

bp::object MainNamespace();

struct ExecFileRes {
    bool done_ = false;
    bp::object res_;
};

// Runs the file as code in the namespaces. Throws std::invalid_argument for a
// file that cannot be opened and error_already_set for a Python error.
bp::object ExecFile(const std::string& path, bp::object globals, bp::object locals);
bp::object ExecFile(const std::wstring& path, bp::object globals, bp::object locals);
// The same, with every failure logged and reported in the result.
ExecFileRes ExecFileCatch(const std::string& path, bp::object globals, bp::object locals);
ExecFileRes ExecFileCatch(const std::wstring& path, bp::object globals, bp::object locals);
ExecFileRes ExecFileCatch(const std::wstring& path, bp::object globals);
ExecFileRes ExecFileCatch(const std::wstring& path);

// Inside a catch block: the reason that the Catch twins append to their text.
std::wstring CaughtReason();

}  // namespace Dravenco::Python
