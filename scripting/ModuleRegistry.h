#pragma once
// The embedded modules "_x571m…": each is made inside the process by its
// exporter, once, when first needed, and published as an attribute of the base
// module (the base module itself as x571m in "__main__"). Exporters enter the
// registry from static initialisers, under "Export_x571m" + name + "IfNotYet".
#include <functional>
#include <map>
#include <string>

#include <boost/python/object.hpp>

namespace Dravenco::Python {

namespace bp = boost::python;

using Exporter = std::function<bp::object()>;
using ModuleBody = std::function<void()>;

// Complete before main runs; read-only afterwards.
std::map<std::wstring, Exporter>& ExporterRegistry();
int RegisterExporter(const std::wstring& key, Exporter exporter);

// Creates the module once (after its pre-initialisation, which creates the
// modules it depends on) and publishes it; the module, or the Err of the one
// failed creation, on every later call.
bp::object ExportModuleIfNotYet(const std::wstring& name, const ModuleBody& body, const ModuleBody& preInit = {});
// Makes the module of that name and runs the body with it as the scope of the
// definitions.
bp::object InitModule(const std::wstring& name, const ModuleBody& body);
bp::object InitModuleCatch(const std::wstring& name, const ModuleBody& body);
// Runs the body, then gives the module of that name in the interpreter's
// table (an empty one made when there is none yet); failures are logged and
// come back as an Err.
bp::object AddModuleCatch(const std::wstring& name, const ModuleBody& body);
void InitAllOfModOnDemand();
void SetPythonNamespace(const std::wstring& name, const bp::object& object);

}  // namespace Dravenco::Python
