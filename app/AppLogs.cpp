/*
 * Tries each log in the wanted folder first and in the fallback folder only if that fails, so one
 * run can leave its logs spread over both. The first failure is reported on standard error, and
 * the loop still goes on to the remaining logs.
 */
#include "app/AppLogs.h"

#include <cstdio>
#include <filesystem>
#include <string>

#include "core/ConstFiles.h"
#include "core/FileHelpers.h"
#include "core/LogStreams.h"

namespace Dravenco {

void OpenLogFiles(const std::wstring& folder, const std::wstring& fallbackFolder) {
    struct Log {
        // A reference, so redirecting a table entry redirects the shared stream itself and not a
        // copy.
        LockedWStream& stream;
        const std::wstring& name;
    };
    const Log logs[] = {{ErrorLogStream, CW_Error_Log_File},
                        {ActivityLogStream, CW_Activity_Log_File},
                        {SerCommLogStream, CW_Ser_Comm_Log_File}};
    bool toldFallback = false;
    for (const Log& log : logs) {
        if (log.stream.RedirectToFile(WidePath(folder) / log.name)) continue;
        const bool fellBack = log.stream.RedirectToFile(WidePath(fallbackFolder) / log.name);
        if (!toldFallback) {
            const std::string where = fellBack ? "logging to " + WidePath(fallbackFolder).string()
                                               : std::string("the program folder cannot be written either");
            std::fprintf(stderr, "x571m: the log folder %s cannot be written; %s\n",
                         WidePath(folder).string().c_str(), where.c_str());
            toldFallback = true;
        }
    }
}

}  // namespace Dravenco
