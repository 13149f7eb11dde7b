/*
 * Keeps one slot per ScreenClass value in a static array; a non-null instance pointer marks a slot
 * as taken. Registration ties a slot to a component's lifetime by remembering what it set and
 * clearing exactly that.
 */
#include "ui/ScreenPresence.h"

#include <array>

namespace {
struct Slot {
    const void* instance = nullptr;
    BackHooks hooks;
};
std::array<Slot, static_cast<size_t>(ScreenClass::Count)>& Slots() {
    static std::array<Slot, static_cast<size_t>(ScreenClass::Count)> s;
    return s;
}
Slot* Find(ScreenClass screen) {
    const auto i = static_cast<size_t>(screen);
    // Count itself falls outside the array and gives nullptr, which the callers treat as an absent
    // screen.
    return i < Slots().size() ? &Slots()[i] : nullptr;
}
}  // namespace

void ScreenPresence::Set(ScreenClass screen, const void* instance, BackHooks hooks) {
    if (Slot* s = Find(screen); s && instance) *s = {instance, std::move(hooks)};
}

void ScreenPresence::Clear(ScreenClass screen, const void* instance) {
    // The instance must match, so an old screen destroyed after its replacement registered does
    // not wipe the newer entry.
    if (Slot* s = Find(screen); s && s->instance == instance) *s = {};
}

bool ScreenPresence::IsPresent(ScreenClass screen) {
    const Slot* s = Find(screen);
    return s && s->instance;
}

const BackHooks* ScreenPresence::Hooks(ScreenClass screen) {
    const Slot* s = Find(screen);
    return s && s->instance ? &s->hooks : nullptr;
}

void ScreenPresence::Reset() { Slots().fill({}); }

void ScreenPresence::Registration::Set(ScreenClass screen, const void* instance, BackHooks hooks) {
    // Frees the slot held before, which may belong to another screen class.
    Release();
    m_screen = screen;
    m_instance = instance;
    ScreenPresence::Set(screen, instance, std::move(hooks));
}

void ScreenPresence::Registration::Release() {
    if (m_instance) ScreenPresence::Clear(m_screen, m_instance);
    m_instance = nullptr;
}
