/*
 * Supplies the log line and readable type name that Installed<Interface>::Get() needs before it
 * throws.
 */
#include "core/Installed.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

#include "engine/Log.h"

namespace installed_detail {

void ReportMissing(const std::string& interfaceName) {
    engine::Log::Error("[Installed:] no implementation of " + interfaceName +
                       " is installed (the start-up installs every one in shell/InstallServices.cpp)");
}

std::string TypeName(const std::type_info& type) {
    int status = 0;
    // __cxa_demangle returns a malloc'd buffer, hence std::free as the deleter; on failure the raw
    // type.name() is used.
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}

}  // namespace installed_detail
