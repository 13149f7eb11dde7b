/*
 * Reads the current language from TextLocalization at each call and keeps no copy, so a change of
 * language counts at once.
 */
#include "ui/LanguageScript.h"

#include "core/GameVariables.h"
#include "ui/TextLocalization.h"

namespace {
bool Selected(MyGame::Languages language) {
    const std::string current = TextLocalization::CurrentLanguage();
    // Hindi and Thai need the whole enum name; with no language selected neither matches.
    return !current.empty() && current == MyGame::GameVariables::EnumName(language);
}
}  // namespace

bool LanguageScript::IsArabicName(std::string_view language) {
    // The word may stand anywhere in the name, in this exact case.
    return language.find("Arabic") != std::string_view::npos;
}

bool LanguageScript::IsArabic() { return IsArabicName(TextLocalization::CurrentLanguage()); }

bool LanguageScript::IsRightToLeft() { return IsArabic(); }

bool LanguageScript::IsHindi() { return Selected(MyGame::Languages::Hindi); }

bool LanguageScript::IsThai() { return Selected(MyGame::Languages::Thai); }
