/*
 * Starts a LibreOffice process of our own, connects to it over a named pipe and hands out its
 * workbooks as CalcBook objects. Start() makes the profile folder, derives the pipe's name from
 * it, calls Spawn() and polls until the bridge yields the desktop that Load() then uses. The
 * profile, pid and desktop fields record how far this has got, so Quit() can undo a half-finished
 * start as well as a full one. Once Quit() has run, desktop is empty and no workbook may be added
 * or opened.
 */
#include "platform/sheet/uno/CalcOffice.h"

#include <com/sun/star/bridge/UnoUrlResolver.hpp>
#include <com/sun/star/bridge/XUnoUrlResolver.hpp>
#include <com/sun/star/connection/NoConnectException.hpp>
#include <com/sun/star/document/MacroExecMode.hpp>
#include <com/sun/star/document/UpdateDocMode.hpp>
#include <com/sun/star/frame/Desktop.hpp>
#include <com/sun/star/frame/XDesktop2.hpp>
#include <com/sun/star/util/XCloseable.hpp>
#include <cppuhelper/bootstrap.hxx>

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>
#include <vector>

#include "core/FileHelpers.h"
#include "platform/sheet/BadAutoWrap.h"
#include "platform/sheet/uno/CalcBook.h"
#include "platform/sheet/uno/CalcBookImpl.h"
#include "platform/sheet/uno/UnoCalls.h"

extern char** environ;

namespace Dravenco {

using namespace css;
using Uno::FileUrl;
using Uno::FromOU;
using Uno::Property;
using Uno::ToOU;
using Uno::Wrap;

namespace {

const char* const programFolder = "/usr/lib/libreoffice/program";
const std::string officeBinary = std::string(programFolder) + "/soffice.bin";
// A first start on a fresh profile ends with this code and expects to be started again.
constexpr int restartRequested = 81;
constexpr auto startTimeout = std::chrono::seconds(90);
constexpr auto quitTimeout = std::chrono::seconds(20);
// A profile folder in the temporary folder is named after the process that made it.
const std::string profilePrefix = "x571m-calc-";

// Our side of the bridge, made once per process.
uno::Reference<uno::XComponentContext> LocalContext() {
    // A failed attempt throws out of the initializer and leaves the static unset, so the next call
    // tries again. The final 0 of setenv keeps a URE_BOOTSTRAP that is already set.
    static const uno::Reference<uno::XComponentContext> context = [] {
        setenv("URE_BOOTSTRAP", ("vnd.sun.star.pathname:" + std::string(programFolder) + "/fundamentalrc").c_str(), 0);
        return Wrap(L"CreateObject", [] { return cppu::defaultBootstrap_InitialComponentContext(); });
    }();
    return context;
}

}  // namespace

bool CalcOfficeInstalled() { return access(officeBinary.c_str(), X_OK) == 0; }

struct CalcOffice::Impl {
    ~Impl() { Quit(); }

    void Start() {
        RemoveStaleProfiles();
        std::string pattern =
            (std::filesystem::temp_directory_path() / (profilePrefix + std::to_string(getpid()) + "-XXXXXX")).string();
        // mkdtemp overwrites the six X in place, so pattern then holds the real name, for process
        // 4321 something like "x571m-calc-4321-Ab12Cd". RemoveStaleProfiles() reads the process
        // number back out of it.
        if (!mkdtemp(pattern.data())) throw BadAutoWrap{L"No folder for the LibreOffice profile"};
        profile = pattern;
        pipe = "x571m-" + profile.filename().string();
        Spawn();
        // Counted from the first Spawn() only; a requested restart does not extend it.
        const auto deadline = std::chrono::steady_clock::now() + startTimeout;
        const rtl::OUString url = ToOU(Utf8ToWide("uno:pipe,name=" + pipe + ";urp;StarOffice.ComponentContext"));
        const auto resolver = Wrap(L"CreateObject", [] { return bridge::UnoUrlResolver::create(LocalContext()); });
        for (;;) {
            // The handler for NoConnectException must stay ahead of the one for its base class, or
            // an attempt made before the office listens would end the start.
            try {
                const uno::Reference<uno::XComponentContext> remote(resolver->resolve(url), uno::UNO_QUERY_THROW);
                desktop = frame::Desktop::create(remote);
                return;
            } catch (const connection::NoConnectException&) {
                // Not listening yet.
            } catch (const uno::Exception& e) {
                throw BadAutoWrap{L"LibreOffice cannot be reached: " + FromOU(e.Message)};
            }
            int status = 0;
            // WNOHANG gives 0 while the office still runs. Once it has ended it is collected here,
            // and pid must go back to 0 so that Quit() does not wait for, or signal, a number that
            // is no longer ours.
            if (waitpid(pid, &status, WNOHANG) == pid) {
                pid = 0;
                if (!WIFEXITED(status) || WEXITSTATUS(status) != restartRequested)
                    throw BadAutoWrap{L"LibreOffice ended while starting"};
                Spawn();
            }
            if (std::chrono::steady_clock::now() > deadline) throw BadAutoWrap{L"LibreOffice did not answer in time"};
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
    }

    void Spawn() {
        // Built before the fork, because allocating memory in the child could block for ever on a
        // lock that another thread held. argv only points into these strings, so they must live
        // until the exec.
        const std::string profileArg = "-env:UserInstallation=" + WideToUtf8(FromOU(FileUrl(Utf8ToWide(profile.string()))));
        const std::string acceptArg = "--accept=pipe,name=" + pipe + ";urp;StarOffice.ComponentContext";
        std::vector<const char*> argv{officeBinary.c_str(), "--headless",  "--invisible", "--nocrashreport",
                                      "--nodefault",        "--nologo",    "--norestore", "--nolockcheck",
                                      profileArg.c_str(),   acceptArg.c_str(), nullptr};
        // Started by hand: the office must die with us (SIGKILL or a crash
        // included), which only a parent-death signal set in the child does.
        // Everything up to the exec is safe to call after a fork.
        const pid_t parent = getpid();
        const pid_t child = fork();
        if (child == 0) {
            setpgid(0, 0);  // a group of its own, so that whatever it starts ends with it
            prctl(PR_SET_PDEATHSIG, SIGKILL);
            if (getppid() != parent) _exit(127);  // we died before the signal was set
            const int null = open("/dev/null", O_RDWR);
            for (int fd = 0; fd <= 2; ++fd) dup2(null, fd);
            // Keeps the office from holding open the files, pipes and sockets that this process
            // has open.
            close_range(3, ~0U, 0);
            execve(officeBinary.c_str(), const_cast<char* const*>(argv.data()), environ);
            // _exit skips the exit handlers and the unwritten buffers copied from the parent.
            // Start() sees code 127, which is not 81, and gives up.
            _exit(127);
        }
        if (child < 0) {
            pid = 0;
            throw BadAutoWrap{L"LibreOffice cannot be started"};
        }
        pid = child;
    }

    // Profiles of ours whose program is gone (killed mid-export): its office
    // died with it, the folder stayed.
    static void RemoveStaleProfiles() {
        std::error_code ignored;
        for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::temp_directory_path(), ignored)) {
            const std::string name = entry.path().filename().string();
            if (!name.starts_with(profilePrefix)) continue;
            // strtol stops at the dash: "4321-Ab12Cd" gives 4321. A name without a number gives 0
            // and is skipped below.
            const long owner = std::strtol(name.c_str() + profilePrefix.size(), nullptr, 10);
            // Signal 0 only asks whether the process exists. ESRCH alone proves it gone; EPERM,
            // say, means that another user's process has the number, and the folder stays.
            if (owner <= 0 || owner == getpid() || kill(pid_t(owner), 0) == 0 || errno != ESRCH) continue;
            std::filesystem::remove_all(entry.path(), ignored);
        }
    }

    std::unique_ptr<CalcBook> Load(const rtl::OUString& url, const rtl::OUString& filter = {}) {
        auto arguments = Uno::Properties({
            Property("Hidden", uno::Any(true)),
            Property("MacroExecutionMode", uno::Any(document::MacroExecMode::NEVER_EXECUTE)),
            Property("UpdateDocMode", uno::Any(document::UpdateDocMode::NO_UPDATE))});
        // The filter named by the extension, so that a damaged workbook fails rather than opening as text.
        if (!filter.isEmpty()) {
            arguments.realloc(arguments.getLength() + 1);
            arguments.getArray()[arguments.getLength() - 1] = Property("FilterName", uno::Any(filter));
        }
        auto component = desktop->loadComponentFromURL(url, "_blank", 0, arguments);
        uno::Reference<sheet::XSpreadsheetDocument> document(component, uno::UNO_QUERY);
        // Anything else that was loaded would stay open and hidden in the instance, so it is
        // closed before the error is thrown. An empty component has nothing to close and fails
        // with the same text.
        if (!document.is()) {
            if (uno::Reference<util::XCloseable> closeable{component, uno::UNO_QUERY}; closeable.is())
                closeable->close(true);
            throw BadAutoWrap{L"it is not a workbook"};
        }
        auto impl = std::make_unique<CalcBook::Impl>();
        impl->document = document;
        return std::make_unique<CalcBook>(std::move(impl));
    }

    void Quit() {
        if (desktop.is()) {
            try {
                desktop->terminate();
            } catch (...) {
                // The bridge goes down with the instance; that is the point.
            }
            desktop.clear();
        }
        if (pid > 0) {
            const auto deadline = std::chrono::steady_clock::now() + quitTimeout;
            while (waitpid(pid, nullptr, WNOHANG) != pid) {
                if (std::chrono::steady_clock::now() > deadline) {
                    // The negative number addresses the whole process group, whose id is the
                    // child's pid thanks to setpgid(0, 0) in Spawn(). The blocking waitpid then
                    // collects the killed process, so that no zombie remains.
                    kill(-pid, SIGKILL);
                    waitpid(pid, nullptr, 0);
                    break;
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            }
            // Whatever the instance left in its group goes too.
            kill(-pid, SIGKILL);
            pid = 0;
        }
        // Comes after the process has ended, since a running office could still write into the
        // folder while it is being removed.
        if (!profile.empty()) {
            std::error_code ignored;
            std::filesystem::remove_all(profile, ignored);
            profile.clear();
        }
    }

    std::filesystem::path profile;
    std::string pipe;
    pid_t pid = 0;
    uno::Reference<frame::XDesktop2> desktop;
};

CalcOffice::CalcOffice() : impl_(std::make_unique<Impl>()) {
    if (!CalcOfficeInstalled()) throw BadAutoWrap{L"LibreOffice is not installed"};
    // If this throws, ~CalcOffice does not run, but impl_ is already built and its destructor
    // calls Quit(), so the process and the folder go.
    impl_->Start();
}

CalcOffice::~CalcOffice() = default;

std::unique_ptr<CalcBook> CalcOffice::AddWorkbook() {
    return Wrap(L"Add", [&] { return impl_->Load("private:factory/scalc"); });
}

namespace {

std::wstring CannotOpen(const std::wstring& path) { return L"The workbook \"" + path + L"\" cannot be opened: "; }

}  // namespace

void CheckWorkbookFile(const std::wstring& path) {
    if (const int error = RegularFileError(WidePath(path)); error != 0)
        throw BadAutoWrap{CannotOpen(path) + FileErrorText(error)};
}

std::unique_ptr<CalcBook> CalcOffice::OpenWorkbook(const std::wstring& path) {
    // Stays outside the try: its message already names the workbook, and the handlers below would
    // put that in front a second time.
    CheckWorkbookFile(path);
    const std::wstring failed = CannotOpen(path);
    try {
        return impl_->Load(FileUrl(path), Uno::FilterFor(path));
    } catch (const uno::Exception& e) {
        throw BadAutoWrap{failed + FromOU(e.Message)};
    } catch (const BadAutoWrap& e) {
        throw BadAutoWrap{failed + e.message_};
    }
}

void CalcOffice::Quit() { impl_->Quit(); }

pid_t CalcOffice::Pid() const { return impl_->pid; }

}  // namespace Dravenco
