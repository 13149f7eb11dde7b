#pragma once
// Where a lower layer reaches the layer that owns an answer: through an interface (an
// abstract class) declared beside the code that asks, implemented once by the owner and
// installed at start-up (shell/InstallServices.cpp). Asking for one nobody installed is a
// loud error, never a quiet no-op: Get() logs and throws MissingImplementation.
//
//   class LevelScreens { public: virtual ~LevelScreens() = default; virtual bool IsOpen() = 0; };
//   Installed<LevelScreens>::Get().IsOpen();
//
// Tests install fakes of the same interfaces with Installed<I>::Scoped.
#include <stdexcept>
#include <string>
#include <typeinfo>

class MissingImplementation : public std::logic_error {
public:
    explicit MissingImplementation(const std::string& interfaceName)
        : std::logic_error("no implementation of " + interfaceName + " is installed") {}
};

namespace installed_detail {
// Logs the error line of a missing implementation (kept out of the template).
void ReportMissing(const std::string& interfaceName);
// A readable name of a type (demangled where the compiler allows it).
std::string TypeName(const std::type_info& type);
}  // namespace installed_detail

template <class Interface>
class Installed {
public:
    // Makes impl the one implementation (not owned; it outlives its use). nullptr uninstalls.
    static void Install(Interface* impl) { s_impl = impl; }
    // The installed implementation; throws MissingImplementation (logged) when there is none.
    static Interface& Get() {
        if (!s_impl) {
            const std::string name = installed_detail::TypeName(typeid(Interface));
            installed_detail::ReportMissing(name);
            throw MissingImplementation(name);
        }
        return *s_impl;
    }
    static bool IsInstalled() { return s_impl != nullptr; }

    // Installs impl for its lifetime and puts back what was there before (tests).
    class Scoped {
    public:
        explicit Scoped(Interface& impl) : m_previous(s_impl) { s_impl = &impl; }
        ~Scoped() { s_impl = m_previous; }
        Scoped(const Scoped&) = delete;
        Scoped& operator=(const Scoped&) = delete;

    private:
        Interface* m_previous;
    };

private:
    static inline Interface* s_impl = nullptr;
};
