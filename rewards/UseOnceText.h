#pragma once
// The two labels that tell how long a free-video item's time-limited unlock lasts:
// UseOnceText writes the length ("1 Day", "1.5 Days", "2 Hrs", "30 Mins") and hides itself in
// the use-once mode (a length of 0); UseOnceTextHandler picks the caption's key for the mode.
#include <string>

#include "engine/Component.h"

namespace engine {
class Label;
}  // namespace engine
class TextLocalize;

class UseOnceText : public engine::Behaviour {
public:
    engine::Label* text = nullptr;

    // The length of ownSeconds as a number and its unit, the largest unit of at least one.
    static std::string DurationText(int ownSeconds);
    void OnEnable() override;
};

class UseOnceTextHandler : public engine::Behaviour {
public:
    static constexpr const char* kUseOnceKey = "useonce_text";
    static constexpr const char* kBuyForFreeKey = "buyforfree_text";
    TextLocalize* localize = nullptr;

    // The caption's key for the unlock's length.
    static const char* KeyFor(int ownSeconds) { return ownSeconds == 0 ? kUseOnceKey : kBuyForFreeKey; }
    void Awake() override;
};
