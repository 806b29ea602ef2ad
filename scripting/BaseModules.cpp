/*
 * Makes the three start-up modules and enters their exporters in the registry during static
 * initialization. The root module has an empty body, the error module publishes the Err class, and
 * the on-demand module turns each registry entry into a Python function named by its key.
 */
#include "scripting/BaseModules.h"

#include <boost/python.hpp>

#include "core/TextConvert.h"
#include "scripting/Err.h"
#include "scripting/ModuleRegistry.h"
#include "scripting/PythonManager.h"

namespace Dravenco::Python {
namespace {

void ErrBody() {
    bp::class_<Err>("Err", bp::init<std::wstring>()).def("GetMsg", &Err::GetMsg);
}

// Sees every registration: the registry is complete before the interpreter starts.
void OnDemandBody() {
    bp::def("InitAllOfModOnDemand", &InitAllOfModOnDemand);
    // The signature vector holds the result type alone, so each generated function takes no
    // arguments.
    for (const auto& [key, exporter] : ExporterRegistry())
        bp::def(WStrToStr(key).c_str(),
                bp::make_function(exporter, bp::default_call_policies(), boost::mpl::vector<bp::object>()));
}

// The constant exists for its initializer, which does the registering.
[[maybe_unused]] const int registeredBase = RegisterExporter(L"Export_x571mIfNotYet", &Export_x571mIfNotYet);
[[maybe_unused]] const int registeredErr = RegisterExporter(L"Export_x571mErrIfNotYet", &Export_x571mErrIfNotYet);
[[maybe_unused]] const int registeredOnDemand = RegisterExporter(L"Export_x571mOnDemandIfNotYet", &Export_x571mOnDemandIfNotYet);

}  // namespace

bp::object Export_x571mIfNotYet() { return ExportModuleIfNotYet(kBaseModuleName, [] {}); }
bp::object Export_x571mErrIfNotYet() { return ExportModuleIfNotYet(kErrorModuleName, &ErrBody); }
bp::object Export_x571mOnDemandIfNotYet() { return ExportModuleIfNotYet(L"_x571mOnDemand", &OnDemandBody); }

}  // namespace Dravenco::Python
