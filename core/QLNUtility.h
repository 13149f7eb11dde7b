#pragma once
// Small routines every screen uses: number parsing and formatting (C-locale rules for
// every stored or remote number), the device locale and the language chosen from it,
// prices with the store's currency symbol, epoch times and screenshot names.
// QLNGameConstants inherits them, so callers write QLNGameConstants::FloatTryParse.
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct QLNUtility {
    // en-US float: blanks around, a sign, a decimal point, an exponent. False otherwise.
    static bool FloatTryParse(std::string_view text, float& result);
    // Whole number (blanks around, a sign); 0 when it does not parse or overflows.
    static int TryParseToInt(std::string_view text);
    // Float as FloatTryParse; 0 when it does not parse.
    static float TryParseToFloat(std::string_view text);
    // Digits with at most one decimal point, nothing else; 0 when it does not parse.
    static double TryParseToDecimal(std::string_view text);
    // Comma thousands, no decimals ("1,200,000"); 0 shows "0".
    static std::string NumericFormat(double value);
    // The amount with two decimals and comma thousands placed into currencySymbol.
    static std::string GetCurrencyWithSymbol(float amount);
    // A localised price text read with the device culture's separators; 0 on failure.
    static double ConvertCurencyText(const std::string& text);
    // Learns the price format (currencySymbol, symbol) from one price of the store.
    static void InitCurrencySymbol(const std::string& currencyCode, const std::string& priceText);
    // Replaces symbol with the currency symbol of the ISO code; false when unknown.
    static bool TryGetCurrencySymbol(const std::string& currencyCode, std::string& symbol);

    // Device locale as language_COUNTRY ("fr_FR") from LC_ALL / LC_MESSAGES / LANG;
    // "en_US" when none is set or it is "C"/"POSIX".
    static std::string GetLocaleCode();
    // The same with "-" ("fr-FR"), fallback "en-US".
    static std::string GetLocaleCurrentCulture();
    // The game language's name (a column of the localisation files) for a first start.
    static std::string GetMyGameLanguageName();
    // The same from a given locale code (what GetMyGameLanguageName applies).
    static std::string GameLanguageNameForLocale(const std::string& localeCode);

    // "<data>/VLR_Gallery/VLR_yyyy-MM-dd_HH-mm-ss.png" (local time), creating the folder;
    // a "_1", "_2", ... suffix keeps two pictures of the same second apart.
    static std::string ScreenShotName(int width, int height);
    // Copies a PNG into the pictures folder ($XDG_PICTURES_DIR or ~/Pictures, else the
    // data folder); the saved file's path, nullopt when it cannot be written.
    static std::optional<std::string> SaveImageToGallery(const std::string& pngBytes, const std::string& title,
                                                         const std::string& description);
    // Splits at commas; items that are not whole numbers give 0 ("" gives {0}).
    static std::vector<int> ParseIntList(const std::string& text);
    // Splits at commas, keeping every item ("" gives {""}).
    // Splits text at every sep, keeping empty parts ("a,,b" gives three; "" gives one).
    static std::vector<std::string> Split(const std::string& text, char sep);
    static std::vector<std::string> SplitComma(const std::string& text);
    // True when text is well-formed UTF-8 (no stray, overlong or surrogate sequences).
    static bool IsValidUtf8(std::string_view text);
    // RewardDiamondsPerScores = the text's comma list.
    static void InitRewardDiamondsPerScores(const std::string& text);
    // Stored "DailyRewards" array entry at day (-1 reads 0), else the built-in one;
    // a day outside the list reads its last entry.
    static std::string GetDailyReward(int day);
    // Does nothing (the toast is shown by the UI toolkit).
    static void ShowToastMessage(const std::string& message, bool shortDuration);

    struct TimeHelper {
        // Milliseconds from 1970-01-01 UTC to the device's UTC now.
        static int64_t GetCurrentEpochTime();
        static int64_t GetCurrentEpochTime(std::chrono::system_clock::time_point when);
        // Date (UTC) of epoch + seconds, short form M/d/yyyy.
        static std::string EpochToTime(int64_t seconds);
        static std::chrono::system_clock::time_point FromUnixTime(int64_t milliseconds);
        // The span counted from year 1, as a local date-time (a time point).
        static std::chrono::system_clock::time_point TestFromUnixTime(int64_t milliseconds);
        // "Days: d Hours: h Minutes: m Seconds: s".
        static std::string EpochToTimeString(int64_t milliseconds);
        // The letters a span's parts are marked with (English by default).
        struct DurationUnits {
            std::string days = "d", hours = "h", minutes = "m", seconds = "s";
        };
        // " 01d:01h:01m:01s" (leading blank, two digits up to 9); "" when negative.
        static std::string formatEpochTime(int64_t milliseconds);
        // The same with the given unit letters (" 01j:01h:01min:01s" in French).
        static std::string formatEpochTime(int64_t milliseconds, const DurationUnits& units);
    };
};
