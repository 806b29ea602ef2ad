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
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>
#include <vector>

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

// Our side of the bridge, made once per process.
uno::Reference<uno::XComponentContext> LocalContext() {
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
        std::string pattern = (std::filesystem::temp_directory_path() / "x571m-calc-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw BadAutoWrap{L"No folder for the LibreOffice profile"};
        profile = pattern;
        pipe = "x571m-" + profile.filename().string();
        Spawn();
        const auto deadline = std::chrono::steady_clock::now() + startTimeout;
        const rtl::OUString url = ToOU(Utf8ToWide("uno:pipe,name=" + pipe + ";urp;StarOffice.ComponentContext"));
        const auto resolver = Wrap(L"CreateObject", [] { return bridge::UnoUrlResolver::create(LocalContext()); });
        for (;;) {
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
        const std::string profileArg = "-env:UserInstallation=" + WideToUtf8(FromOU(FileUrl(Utf8ToWide(profile.string()))));
        const std::string acceptArg = "--accept=pipe,name=" + pipe + ";urp;StarOffice.ComponentContext";
        std::vector<const char*> argv{officeBinary.c_str(), "--headless",  "--invisible", "--nocrashreport",
                                      "--nodefault",        "--nologo",    "--norestore", "--nolockcheck",
                                      profileArg.c_str(),   acceptArg.c_str(), nullptr};
        posix_spawn_file_actions_t files;
        posix_spawn_file_actions_init(&files);
        posix_spawn_file_actions_addopen(&files, 0, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&files, 2, "/dev/null", O_WRONLY, 0);
        // A group of its own, so that whatever it starts ends with it.
        posix_spawnattr_t attributes;
        posix_spawnattr_init(&attributes);
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
        posix_spawnattr_setpgroup(&attributes, 0);
        const int failed = posix_spawn(&pid, officeBinary.c_str(), &files, &attributes,
                                       const_cast<char* const*>(argv.data()), environ);
        posix_spawnattr_destroy(&attributes);
        posix_spawn_file_actions_destroy(&files);
        if (failed) {
            pid = 0;
            throw BadAutoWrap{L"LibreOffice cannot be started"};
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
    impl_->Start();
}

CalcOffice::~CalcOffice() = default;

std::unique_ptr<CalcBook> CalcOffice::AddWorkbook() {
    return Wrap(L"Add", [&] { return impl_->Load("private:factory/scalc"); });
}

std::unique_ptr<CalcBook> CalcOffice::OpenWorkbook(const std::wstring& path) {
    const std::wstring failed = L"The workbook \"" + path + L"\" cannot be opened: ";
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
