#pragma once
// Which script the selected language of the localisation table is written in: one
// answer for every label, so a text and its handling always agree.
//
// Arabic is handed to the text engine as written. The engine joins the letters, lays
// each line right to left and wraps in reading order (the first words read on the top
// line), so the game never reshapes or reverses an Arabic text itself; Arabic labels
// only get their tighter line spacing from here.
#include <string_view>

class LanguageScript {
public:
    // Line spacing of Arabic labels (a multiple of the line height, lines top down).
    static constexpr float kArabicLineSpacing = 0.8f;

    // A language column name that holds Arabic ("Arabic").
    static bool IsArabicName(std::string_view language);
    // The selected language of the table; false while none is selected.
    static bool IsArabic();
    // The selected language is written right to left (Arabic): layouts are mirrored.
    static bool IsRightToLeft();
    static bool IsHindi();
    static bool IsThai();
};
