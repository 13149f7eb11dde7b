#pragma once
// Swaps a label's font, size and line spacing for Hindi and back for the other
// languages; the label applies it on its first frame and again when enabled, and
// the language panel calls ChangeFontThai on every label after a change.
#include <string>

#include "engine/Component.h"
#include "engine/Routine.h"

namespace engine {
class Label;
}
class TextLocalize;

class ChangeFont : public engine::Behaviour {
public:
    // The face for Latin text inside other scripts (an alias of the engine's Latin face).
    static constexpr const char* ENGLISH_FONT_NAME = "l_10646 SDF";

    engine::Label* label = nullptr;  // the label on the same object (set up on wake)
    std::string cachedFont;          // the label's font at set-up ("" = by language)
    bool setFontSize = false;
    int fontSize = 26;
    int hindiFontSize = 30;
    bool overrideFont = true;
    bool canCallOnEnable = true;
    bool overrideLineSpacing = false;
    float originalLineSpace = 1.0f;
    float overrideLineSpace = 1.0f;
    bool correctHindiText = true;
    float waitTimeForHindi = 0.3f;
    bool m_FontChangeCalled = false;
    TextLocalize* textLocalize = nullptr;
    engine::RoutineHandle updateHindiRoutine;

    // Font, size and spacing for the selected language; nothing without a label or while disabled.
    void ChangeFontThai();
    // Once the label holds its localised text, puts it in the form the Hindi face draws.
    engine::Routine UpdateHindiText();
    // text in the Latin face at 90 % size, as rich-text markup.
    static std::string GetEnglishFontHTML(const std::string& text);
    // Makes the game's font names known to the text engine (idempotent).
    static void RegisterFontNames();

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
};
