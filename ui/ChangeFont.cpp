#include "ui/ChangeFont.h"

#include "engine/GameObject.h"
#include "engine/text/TextRenderer.h"
#include "engine/ui/Label.h"
#include "ui/HindiLoader.h"
#include "ui/LanguageScript.h"
#include "ui/TextLocalize.h"

void ChangeFont::RegisterFontNames() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    engine::TextRenderer::Instance().AddFontAlias(ENGLISH_FONT_NAME, "Latin");
}

std::string ChangeFont::GetEnglishFontHTML(const std::string& text) {
    RegisterFontNames();
    return std::string("<font=\"") + ENGLISH_FONT_NAME + "\"><size=90%>" + text + "</size></font>";
}

void ChangeFont::Awake() {
    label = gameObject().GetComponent<engine::Label>();
    if (label) cachedFont = label->fontName;
    textLocalize = gameObject().GetComponent<TextLocalize>();
}

void ChangeFont::Start() { ChangeFontThai(); }

void ChangeFont::OnEnable() {
    if (m_FontChangeCalled && canCallOnEnable) ChangeFontThai();
}

void ChangeFont::OnDisable() {
    StopRoutine(updateHindiRoutine);
    updateHindiRoutine = {};
}

void ChangeFont::ChangeFontThai() {
    if (!label || !IsEnabled()) return;
    if (LanguageScript::IsThai()) {
        // Thai keeps the label's font: the engine draws Thai in its Thai face.
    } else if (LanguageScript::IsHindi()) {
        if (overrideFont && HindiLoader::Instance) {
            label->fontName = HindiLoader::Instance->hindiFont;
            if (correctHindiText) {
                StopRoutine(updateHindiRoutine);
                updateHindiRoutine = {};
                // A routine needs an active object; an inactive label is corrected when enabled.
                if (IsActiveAndEnabled()) updateHindiRoutine = StartRoutine(UpdateHindiText());
            }
        }
        if (setFontSize) label->fontSize = static_cast<float>(hindiFontSize);
        if (overrideLineSpacing) label->lineSpacing = overrideLineSpace;
    } else {
        label->fontName = cachedFont;
        if (overrideLineSpacing) label->lineSpacing = originalLineSpace;
    }
    m_FontChangeCalled = true;
}

engine::Routine ChangeFont::UpdateHindiText() {
    // The localiser on this object, looked up each frame (it may be removed meanwhile);
    // one that does nothing is never done, so it is not waited for.
    auto localizer = [this] {
        TextLocalize* t = gameObject().GetComponent<TextLocalize>();
        return t && t->IsEnabled() && !t->donotUseIt ? t : nullptr;
    };
    while (TextLocalize* t = localizer()) {
        if (t->OnLocalizeDone()) break;
        co_await engine::NextFrame();
    }
    // The engine shapes Devanagari (HarfBuzz) as it draws, so the text the Hindi face
    // needs is the text as written: the label keeps it.
    updateHindiRoutine = {};
    co_await engine::NextFrame();
}
