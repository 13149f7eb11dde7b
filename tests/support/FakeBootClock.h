#pragma once
// A boot clock a test moves by hand: its time and boot identity are the variables it is given.
#include <cstdint>
#include <string>

#include "content/TrustedTime.h"
#include "core/Installed.h"

namespace testing_support {

class FakeBootClock : public BootClock {
public:
    FakeBootClock(const int64_t& ms, const std::string& id) : m_ms(ms), m_id(id), m_scope(*this) {}
    int64_t NowMs() override { return m_ms; }
    std::string Id() override { return m_id; }

private:
    const int64_t& m_ms;
    const std::string& m_id;
    Installed<BootClock>::Scoped m_scope;
};

}  // namespace testing_support
