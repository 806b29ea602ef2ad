/*
 * Rethrows the exception being handled so that the catch clauses can sort it by type and put it in
 * words.
 */
#include "core/CaughtException.h"

#include <cxxabi.h>

#include <exception>

#include "core/DemangledName.h"
#include "core/Utf8WStreamBuf.h"

namespace Dravenco {

std::wstring CaughtExceptionText() {
    try {
        throw;
    } catch (const abi::__forced_unwind&) {
        // Must stand before the catch-all, which would otherwise swallow the unwind of a cancelled
        // thread.
        throw;
    } catch (const std::exception& error) {
        const std::string text = error.what();
        // An empty text tells nothing, so the type is named instead.
        if (!text.empty()) return Utf8ToWide(text);
        return L"an exception of type " + Utf8ToWide(DemangledName(typeid(error)));
    } catch (...) {
        if (const std::type_info* type = abi::__cxa_current_exception_type())
            return L"an exception of type " + Utf8ToWide(DemangledName(*type));
        return L"an exception of unknown type";
    }
}

}  // namespace Dravenco
