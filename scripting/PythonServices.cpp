/*
 * Turns Python objects and errors into wide text and runs script files, in throwing and in logging
 * forms. The ExecFileCatch overloads fill in missing namespaces and convert the path until the
 * narrow one calls ExecFile, which runs the file. A failure comes back up as an exception, and
 * CaughtReason makes the log text from it while the handler is still active, taking a pending
 * Python error out of the interpreter on the way.
 */
#include "scripting/PythonServices.h"

#include <fcntl.h>
#include <unistd.h>

#include <cxxabi.h>

#include <cstdio>
#include <filesystem>
#include <stdexcept>

#include <boost/python.hpp>

#include "core/FileHelpers.h"
#include "core/TextConvert.h"
#include "core/Utf8WStreamBuf.h"
#include "scripting/Err.h"
#include "scripting/InterpreterCheck.h"
#include "scripting/PythonManager.h"
#include "scripting/ScriptLog.h"

namespace Dravenco::Python {

std::wstring Str(const bp::object& object) {
    DP_CHECK_THROWN(L"Error in DP::Str(): the Python interpreter has not been initialized yet!");
    if (!PyUnicode_Check(object.ptr())) return {};
    // Without a size pointer this call also refuses a str with an embedded null character. The
    // error it sets is cleared below, or it would surface in some later Python call; the caller
    // sees the same empty text as for an empty str.
    wchar_t* text = PyUnicode_AsWideCharString(object.ptr(), nullptr);
    if (!text) {
        PyErr_Clear();
        return {};
    }
    std::wstring result(text);
    // The buffer comes from Python's allocator and must go back to it, once the text has been
    // copied.
    PyMem_Free(text);
    return result;
}

std::wstring ExtractException(const bp::object& object) {
    DP_CHECK_THROWN(L"Error in DP::ExtractException(): the Python interpreter has not been initialized yet!");
    PyObject* text = PyObject_Str(object.ptr());
    if (!text) {
        PyErr_Clear();
        return {};
    }
    return Str(bp::object(bp::handle<>(text)));
}

std::wstring ExtractException() {
    DP_CHECK_THROWN(L"Error in DP::ExtractException(): the Python interpreter has not been initialized yet!");
    std::wstring text = L"Impossible to get the exception text";
    PyObject *type = nullptr, *value = nullptr, *traceback = nullptr;
    // Clears the error indicator and hands over three references, which the handles below release.
    // Value and traceback may be null, hence allow_null.
    PyErr_Fetch(&type, &value, &traceback);
    if (!type) return text;
    // The raw value may still be a bare argument instead of an exception; normalising makes it an
    // instance whose str() is the message. For ValueError('bad') the result is the str() of the
    // class, then bad, then the str() of the traceback object if there is one, without separators.
    PyErr_NormalizeException(&type, &value, &traceback);
    const bp::handle<> typeHandle(type), valueHandle(bp::allow_null(value)), tracebackHandle(bp::allow_null(traceback));
    text = ExtractException(bp::object(typeHandle));
    if (valueHandle) text += ExtractException(bp::object(valueHandle));
    if (tracebackHandle) text += ExtractException(bp::object(tracebackHandle));
    return text;
}

std::wstring ExtractExceptionCatch() {
    try {
        return ExtractException();
    } catch (abi::__forced_unwind&) {
        // Thread cancellation in glibc unwinds with this exception, and a catch (...) that
        // swallowed it would end the process, so it is passed on.
        throw;
    } catch (...) {
        return L"Impossible to determine the exception due to throw during ExtractExceptionCatch";
    }
}

bp::object Error(const std::wstring& text) {
    DP_CHECK_THROWN(L"Error in DP::Error(): the Python interpreter has not been initialized yet!");
    return bp::object(Err(text));
}

bp::object ErrorLog(const std::wstring& text) {
    DP_CHECK_THROWN(L"Error in DP::ErrorLog(): the Python interpreter has not been initialized yet!");
    ErrorLine(text);
    return Error(text);
}

std::pair<bool, std::wstring> GetError(const bp::object& object) {
    DP_CHECK_THROWN(L"Error in DP::GetError(): the Python interpreter has not been initialized yet!");
    bp::extract<const Err&> error(object);
    // Calling the extractor on an object of another type would throw, so check() comes first.
    if (!error.check()) return {false, {}};
    return {true, error().GetMsg()};
}

bool FileExists(const std::wstring& path) { return Dravenco::FileExists(path); }

bool FileExistsCatch(const std::wstring& path) {
    try {
        return FileExists(path);
    } catch (abi::__forced_unwind&) {
        throw;
    } catch (...) {
        ErrorLine(L"Error in DP::FileExistsCatch to check following file path " + path);
        return false;
    }
}

std::wstring EventScriptPath(const std::wstring& folder, const std::wstring& fileName) {
    return folder + L"/hooks/events/" + fileName;
}

bp::object MainNamespace() {
    DP_CHECK_LOGGED(L"Error in DP::MainNamespace(): the Python interpreter has not been initialized yet!");
    return ManagerInstance().GetMainNamespace();
}

// Narrow paths are the file system's own bytes (UTF-8).
bp::object ExecFile(const std::string& path, bp::object globals, bp::object locals) {
    DP_CHECK_LOGGED(L"Error in DP::ExecFile(): the Python interpreter has not been initialized yet!");
    // A FIFO in a script's place would block the opening for ever.
    const int fd = OpenRegularFile(std::filesystem::path(path), O_RDONLY);
    // fdopen takes the descriptor over only when it succeeds: after a failure it must be closed
    // here, otherwise fclose closes both.
    std::FILE* file = fd < 0 ? nullptr : ::fdopen(fd, "r");
    if (!file) {
        if (fd >= 0) ::close(fd);
        throw std::invalid_argument(path + " : no such file");
    }
    // The 0 keeps Python from closing the file, so the fclose below is the one close, whether the
    // script succeeded or not. A null result means that a Python error is pending, which the
    // exception then announces.
    PyObject* result = PyRun_FileExFlags(file, path.c_str(), Py_file_input, globals.ptr(), locals.ptr(), 0, nullptr);
    std::fclose(file);
    if (!result) bp::throw_error_already_set();
    return bp::object(bp::handle<>(result));
}

bp::object ExecFile(const std::wstring& path, bp::object globals, bp::object locals) {
    DP_CHECK_LOGGED(L"Error in DP::ExecFile: the Python interpreter has not been initialized yet!");
    return ExecFile(WidePath(path).string(), globals, locals);
}

ExecFileRes ExecFileCatch(const std::string& path, bp::object globals, bp::object locals) {
    DP_CHECK_LOGGED(L"Error in DP::ExecFileCatch: the Python interpreter has not been initialized yet!");
    ExecFileRes result;
    try {
        result.res_ = ExecFile(path, globals, locals);
        // Reached only when ExecFile has returned: after a failure done_ stays false and res_
        // stays None.
        result.done_ = true;
    } catch (abi::__forced_unwind&) {
        throw;
    } catch (...) {
        ErrorLine(L"Error in DP::ExecFileCatch to execute file " + Utf8ToWide(path) + CaughtReason());
    }
    return result;
}

ExecFileRes ExecFileCatch(const std::wstring& path, bp::object globals, bp::object locals) {
    DP_CHECK_LOGGED(L"Error in DP::ExecFileCatch: the Python interpreter has not been initialized yet!");
    return ExecFileCatch(WidePath(path).string(), globals, locals);
}

// One dictionary serves as globals and locals, as in a module. With two, the names a script
// defines at its top level would land in the locals, where its own functions do not look them up.
ExecFileRes ExecFileCatch(const std::wstring& path, bp::object globals) {
    DP_CHECK_LOGGED(L"Error in DP::ExecFileCatch: the Python interpreter has not been initialized yet!");
    return ExecFileCatch(path, globals, globals);
}

ExecFileRes ExecFileCatch(const std::wstring& path) {
    DP_CHECK_LOGGED(L"Error in DP::ExecFileCatch(): the Python interpreter has not been initialized yet!");
    const bp::object main = MainNamespace();
    return ExecFileCatch(path, main, main);
}

// Rethrows the exception being handled to sort it by type; outside a handler the bare throw would
// end the program. When ExecFile cannot open a.py, the text is ". The exception is
// std::invalid_argument a.py : no such file".
std::wstring CaughtReason() {
    try {
        throw;
    } catch (const bp::error_already_set&) {
        return L". Python raised following exception " + ExtractExceptionCatch();
    } catch (const std::invalid_argument& error) {
        return L". The exception is std::invalid_argument " + Utf8ToWide(error.what());
    } catch (...) {
        return L". Unknown exception.";
    }
}

}  // namespace Dravenco::Python
