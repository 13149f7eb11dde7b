/*
 * Parses and formats numbers, derives culture and game language from the environment, and builds
 * picture paths and time strings. The number parsers end in std::from_chars, so the process locale
 * can't change what a stored number means; text they can't read gives 0 or false. Prices share
 * state: InitCurrencySymbol writes symbol and currencySymbol in QLNServicesConstants, and
 * GetCurrencyWithSymbol fills the {0} of that format, so the store's format shows once the former
 * has run. ConvertCurencyText goes the other way and relies on the culture from
 * GetLocaleCurrentCulture.
 */
#include "core/QLNUtility.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <limits>
#include <map>

#include <nlohmann/json.hpp>

#include "core/QLNServicesConstants.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/Prefs.h"

namespace {

constexpr const char* kDailyRewardsKey = "DailyRewards";
// Ticks (100 ns) from 0001-01-01 to 1970-01-01.
constexpr int64_t kUnixEpochTicks = 621355968000000000LL;

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

// The result is a view into the caller's characters and is valid just as long as they are. Blank
// text gives an empty view, so callers check for that before reading the first character.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    return s;
}

// Expects bare digits, since a sign or a point would be counted like a digit; callers add those
// afterwards. A comma follows a digit when a non-zero multiple of three digits is left: "1234567"
// gets one after the 1 (6 left) and after the 4 (3 left), giving "1,234,567".
std::string GroupThousands(std::string digits) {
    std::string out;
    const int n = static_cast<int>(digits.size());
    for (int i = 0; i < n; ++i) {
        out += digits[static_cast<std::size_t>(i)];
        const int left = n - 1 - i;
        if (left > 0 && left % 3 == 0) out += ',';
    }
    return out;
}

// Cultures that write a decimal comma.
bool UsesDecimalComma(const std::string& culture) {
    static const char* kComma[] = {"fr", "de", "it", "es", "pt", "ru", "nl", "tr", "id", "ro", "pl", "uk",
                                   "kk", "vi", "fi", "sv", "nb", "no", "nn", "da", "cs", "el", "hu"};
    // These two write a decimal point, so they must be caught before "es" matches on the language
    // alone. The comparison needs the hyphen form that GetLocaleCurrentCulture returns.
    if (culture == "es-MX" || culture == "es-US") return false;
    const std::string lang = culture.substr(0, culture.find_first_of("-_"));
    for (const char* c : kComma)
        if (lang == c) return true;
    return false;
}

// The first variable that is set and not empty wins, in the order of precedence POSIX gives them.
std::string LocaleFromEnvironment() {
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(var);
        if (v && *v) return v;
    }
    return {};
}

// "fr_FR.UTF-8@euro" -> "fr_FR"; "" when it carries no language.
std::string NormaliseLocale(std::string raw) {
    // Encoding and modifier are cut first, so that "C.UTF-8" is also recognised as "C" and counts
    // as no language.
    raw = raw.substr(0, raw.find_first_of(".@"));
    if (raw.empty() || raw == "C" || raw == "POSIX") return {};
    return raw;
}

// UTF-8 code points of a text, each as its bytes.
std::vector<std::string> CodePoints(const std::string& text) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        // The high bits of the lead byte give the length. A stray continuation byte or a bad lead
        // counts as one byte, so the loop also moves forward on malformed text.
        std::size_t len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
        // A sequence cut off by the end of the text is returned with the bytes that are there.
        if (i + len > text.size()) len = text.size() - i;
        out.push_back(text.substr(i, len));
        i += len;
    }
    return out;
}

// Prices may use no-break or thin spaces between groups or next to the symbol. These take several
// bytes in UTF-8, so a whole code point is compared and not a single char.
bool IsBlankCodePoint(const std::string& cp) {
    return cp == " " || cp == "\t" || cp == "\xC2\xA0" || cp == "\xE2\x80\xAF" || cp == "\xE2\x80\x89";
}

// The format must expand to at most 63 characters, because strftime leaves the buffer unspecified
// when the text doesn't fit. localtime_r fills a local tm instead of the static one localtime
// shares.
std::string LocalStamp(std::chrono::system_clock::time_point when, const char* format) {
    const std::time_t t = std::chrono::system_clock::to_time_t(when);
    std::tm tm{};
    localtime_r(&t, &tm);
    char buf[64];
    std::strftime(buf, sizeof buf, format, &tm);
    return buf;
}

// Expects 0 or more. 7 gives "07", while 123 stays "123", so large day counts are not cut.
std::string TwoDigits(int64_t v) {
    std::string text = std::to_string(v);
    if (v <= 9) text.insert(text.begin(), '0');
    return text;
}

}  // namespace

// Scans the syntax by hand and converts afterwards: ".5", "5." and "-1.5e3" pass, while ".", "1e"
// and "1,5" fail. The result is written just before returning true, so a caller's default survives
// a failure.
bool QLNUtility::FloatTryParse(std::string_view text, float& result) {
    std::string_view s = Trim(text);
    if (s.empty()) return false;
    // Only digits, one sign in front, one point, an exponent: no "inf", "nan" or hex.
    std::size_t i = 0;
    if (s[i] == '+' || s[i] == '-') ++i;
    bool digits = false, point = false;
    for (; i < s.size() && (std::isdigit(static_cast<unsigned char>(s[i])) || s[i] == '.'); ++i) {
        if (s[i] == '.') {
            if (point) return false;
            point = true;
        } else {
            digits = true;
        }
    }
    if (!digits) return false;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
        bool expDigits = false;
        for (; i < s.size() && std::isdigit(static_cast<unsigned char>(s[i])); ++i) expDigits = true;
        if (!expDigits) return false;
    }
    if (i != s.size()) return false;
    std::string_view body = s;
    // from_chars takes a leading minus but not a plus.
    if (body.front() == '+') body.remove_prefix(1);
    float value = 0;
    auto [end, ec] = std::from_chars(body.data(), body.data() + body.size(), value);
    if (ec != std::errc() || end != body.data() + body.size() || !std::isfinite(value)) return false;
    result = value;
    return true;
}

// The number must fit an int and fill the trimmed text: "12abc" stops early and "3000000000"
// overflows, so both give 0. A caller can't tell these from a real "0".
int QLNUtility::TryParseToInt(std::string_view text) {
    std::string_view s = Trim(text);
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    int value = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (s.empty() || ec != std::errc() || end != s.data() + s.size()) return 0;
    return value;
}

float QLNUtility::TryParseToFloat(std::string_view text) {
    float value = 0;
    return FloatTryParse(text, value) ? value : 0.0f;
}

// Stricter than TryParseToFloat, as nothing is trimmed: " 5", "-5" and "1e3" give 0, while "12.50"
// gives 12.5.
double QLNUtility::TryParseToDecimal(std::string_view text) {
    if (text.empty()) return 0;
    bool point = false, digits = false;
    for (char c : text) {
        if (c == '.') {
            if (point) return 0;
            point = true;
        } else if (std::isdigit(static_cast<unsigned char>(c))) {
            digits = true;
        } else {
            return 0;
        }
    }
    if (!digits) return 0;
    double value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end pointer needs no check, since the loop has let through nothing but digits and one
    // point.
    return ec == std::errc() ? value : 0;
}

std::string QLNUtility::NumericFormat(double value) {
    if (!std::isfinite(value)) return "0";
    const double rounded = std::round(value);  // halves away from zero
    // Tested after rounding, so that -0.4, which rounds to negative zero, shows "0".
    if (rounded == 0) return "0";
    char buf[64];
    // The sign comes off here and goes back after grouping: -1234.5 rounds to -1235, is grouped as
    // "1,235" and returned as "-1,235".
    std::snprintf(buf, sizeof buf, "%.0f", std::fabs(rounded));
    std::string text = GroupThousands(buf);
    if (rounded < 0) text.insert(text.begin(), '-');
    return text;
}

// With the format "${0}", -1234.5 is printed as "1234.50", split at the point, grouped to
// "1,234.50", signed and placed as "$-1,234.50". The split needs a process locale whose decimal
// mark is a point.
std::string QLNUtility::GetCurrencyWithSymbol(float amount) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.2f", std::fabs(static_cast<double>(amount)));
    std::string text = buf;
    const auto dot = text.find('.');
    std::string formatted = GroupThousands(text.substr(0, dot));
    formatted += text.substr(dot);
    if (amount < 0) formatted.insert(formatted.begin(), '-');
    std::string format = QLNServicesConstants::currencySymbol;
    const auto pos = format.find("{0}");
    // A format without the placeholder yields the bare number, so the amount is shown even without
    // a symbol.
    if (pos == std::string::npos) return formatted;
    return format.replace(pos, 3, formatted);
}

// Rebuilds a plain number from the price text. In a German culture "1.234,56 €" loses its point,
// has its comma turned into a point and gives 1234.56. Under en-US the same text would read as
// 1.23456, so the device culture has to match the way the price was written.
double QLNUtility::ConvertCurencyText(const std::string& text) {
    const std::string culture = GetLocaleCurrentCulture();
    const bool comma = UsesDecimalComma(culture);
    std::string number;
    bool any = false;
    for (const auto& cp : CodePoints(text)) {
        // Multi-byte code points become '\0', which matches no branch below and is therefore
        // dropped.
        const char c = cp.size() == 1 ? cp[0] : '\0';
        if (c >= '0' && c <= '9') {
            number += c;
            any = true;
        } else if (c == (comma ? ',' : '.')) {
            // A second decimal mark is added as well; from_chars then stops in front of it, and
            // the check on end turns the result into 0.
            number += '.';
        } else if (c == '-' && !any) {
            // A minus counts just before the first digit, so a hyphen behind the number is
            // ignored.
            number += '-';
        }
        // group separators, blanks and currency symbols are dropped
    }
    double value = 0;
    if (any) {
        auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), value);
        if (ec != std::errc() || end != number.data() + number.size()) value = 0;
    }
    char line[256];
    std::snprintf(line, sizeof line, "ConvertCurencyText: %s: %s ---> %g", culture.c_str(), text.c_str(), value);
    engine::Log::Info(line);
    return value;
}

// Codes are matched exactly, in upper case. On false the symbol is left untouched, which is what
// lets a caller pass in its own fallback.
bool QLNUtility::TryGetCurrencySymbol(const std::string& currencyCode, std::string& symbol) {
    static const std::map<std::string, std::string> kSymbols = {
        {"USD", "$"},  {"EUR", "€"},         {"GBP", "£"},         {"JPY", "¥"},         {"CNY", "¥"},
        {"INR", "₹"},  {"BRL", "R$"},        {"RUB", "₽"},       {"TRY", "₺"},         {"KRW", "₩"},
        {"IDR", "Rp"}, {"THB", "฿"},         {"VND", "₫"},         {"PLN", "zł"},        {"UAH", "₴"},
        {"KZT", "₸"},  {"MYR", "RM"},        {"PHP", "₱"},         {"RON", "lei"},       {"SEK", "kr"},
        {"NOK", "kr"}, {"DKK", "kr."},       {"CHF", "CHF"},       {"CAD", "$"},         {"AUD", "$"},
        {"MXN", "$"},  {"TWD", "NT$"},       {"HKD", "HK$"},       {"SGD", "$"},         {"NZD", "$"},
        {"ZAR", "R"},  {"SAR", "ر.س.‏"}, {"AED", "د.إ.‏"}, {"EGP", "ج.م.‏"}, {"CZK", "Kč"},
        {"HUF", "Ft"}, {"ILS", "₪"},         {"PKR", "Rs"},        {"ARS", "$"},         {"CLP", "$"},
        {"COP", "$"},  {"PEN", "S/"}};
    auto it = kSymbols.find(currencyCode);
    if (it == kSymbols.end()) return false;
    symbol = it->second;
    return true;
}

// Works out from a sample price where the symbol stands and whether a blank separates it from the
// number. Code points other than digits, points, commas and blanks form the symbol, and first is
// the index of the earliest one. "1 234 €" has first 6 and gives "{0} €"; "$5" has first 0 and
// gives "${0}".
void QLNUtility::InitCurrencySymbol(const std::string& currencyCode, const std::string& priceText) {
    auto& symbolText = QLNServicesConstants::symbol;
    auto& format = QLNServicesConstants::currencySymbol;
    symbolText.clear();
    int first = -1;
    bool digitSeen = false, blank = false;
    const auto cps = CodePoints(priceText);
    for (std::size_t i = 0; i < cps.size(); ++i) {
        const std::string& cp = cps[i];
        const bool digit = cp.size() == 1 && cp[0] >= '0' && cp[0] <= '9';
        const bool isBlank = IsBlankCodePoint(cp);
        if (digit) {
            digitSeen = true;
        } else if (cp != "." && cp != "," && !isBlank) {
            symbolText += cp;
            if (first < 0) first = static_cast<int>(i);
        }
        // With a leading symbol, a blank counts if it comes before the first digit, as in "R$ 5".
        if (first == 0 && !digitSeen && isBlank) blank = true;
        // Ahead of a trailing symbol a blank may be a group separator. In "1 234 €" the blank
        // after the 1 is cancelled by the 2, while the one after the 4 stands.
        if (first < 0 && digitSeen) {
            if (isBlank) blank = true;
            else if (digit && blank) blank = false;
        }
    }
    if (first >= 0) format = first == 0 ? symbolText + "{0}" : "{0}" + symbolText;
    // A symbol read from the price text stays when no culture knows the code.
    std::string known = symbolText;
    // The table's spelling takes precedence: "5 kr." reads as "kr" because points are skipped, and
    // DKK restores "kr.".
    if (TryGetCurrencySymbol(currencyCode, known)) symbolText = known;
    // When the price text holds no symbol, first is still -1 and the known symbol goes behind the
    // number.
    if (first == 0) format = symbolText + (blank ? " {0}" : "{0}");
    else format = (blank ? "{0} " : "{0}") + symbolText;
    engine::Log::Info("Currency Symbol: " + format + " Currency Code: " + currencyCode + " PRICE: " + priceText);
}

std::string QLNUtility::GetLocaleCode() {
    const std::string code = NormaliseLocale(LocaleFromEnvironment());
    if (code.empty()) {
        engine::Log::Info("NATIVE LANGUAGE: null");
        return "en_US";
    }
    engine::Log::Info("NATIVE LANGUAGE: " + code);
    return code;
}

// Yields the hyphen form that UsesDecimalComma compares against. Nothing is cached, so the
// environment is read and logged on each call.
std::string QLNUtility::GetLocaleCurrentCulture() {
    std::string code = NormaliseLocale(LocaleFromEnvironment());
    if (code.empty()) code = "en-US";
    for (auto& c : code)
        if (c == '_') c = '-';
    engine::Log::Info("GetLocaleCurrentCulture: " + code);
    return code;
}

std::string QLNUtility::GetMyGameLanguageName() { return GameLanguageNameForLocale(GetLocaleCode()); }

std::string QLNUtility::GameLanguageNameForLocale(const std::string& code) {
    // These two are matched together with their separator, so a bare "ms" or "hi" falls through to
    // the table, which doesn't list it, and gives "English".
    if (code.find("ms_") != std::string::npos || code.find("ms-") != std::string::npos) return "MalayBahasa";
    if (code.find("hi_") != std::string::npos || code.find("hi-") != std::string::npos) return "Hindi";
    // Looked up by language alone: "pt_BR" is cut to "pt" and gives "Portuguese". "in" is the
    // older ISO code for Indonesian, and an unlisted language such as "zh" ends up as "English".
    static const std::map<std::string, std::string> kSystemLanguages = {
        {"ar", "Arabic"},     {"nl", "Dutch"},      {"en", "English"},   {"fr", "French"},   {"de", "German"},
        {"id", "Indonesian"}, {"in", "Indonesian"}, {"it", "Italian"},   {"ja", "Japanese"}, {"ko", "Korean"},
        {"no", "Norwegian"},  {"nb", "Norwegian"},  {"nn", "Norwegian"}, {"pl", "Polish"},   {"pt", "Portuguese"},
        {"ro", "Romanian"},   {"ru", "Russian"},    {"es", "Spanish"},   {"sv", "Swedish"},  {"th", "Thai"},
        {"tr", "Turkish"},    {"uk", "Ukrainian"},  {"vi", "Vietnamese"}};
    const std::string lang = code.substr(0, code.find_first_of("_-"));
    auto it = kSystemLanguages.find(lang);
    return it == kSystemLanguages.end() ? "English" : it->second;
}

// Creates the folder but not the file, so the name stays free until the caller writes it; a second
// call in the same second before that returns the same name. Both sizes are ignored.
std::string QLNUtility::ScreenShotName(int, int) {
    namespace fs = std::filesystem;
    const fs::path folder = engine::Paths::PersistentData() / "VLR_Gallery";
    std::error_code ec;
    fs::create_directories(folder, ec);
    const std::string stamp = LocalStamp(std::chrono::system_clock::now(), "%Y-%m-%d_%H-%M-%S");
    fs::path name = folder / ("VLR_" + stamp + ".png");
    // With an error_code, exists returns false on failure, which ends the loop instead of
    // throwing.
    for (int n = 1; fs::exists(name, ec); ++n) name = folder / ("VLR_" + stamp + "_" + std::to_string(n) + ".png");
    return name.string();
}

std::optional<std::string> QLNUtility::SaveImageToGallery(const std::string& pngBytes, const std::string& title,
                                                          const std::string&) {
    namespace fs = std::filesystem;
    fs::path folder;
    if (const char* pics = std::getenv("XDG_PICTURES_DIR"); pics && *pics) folder = pics;
    else if (const char* home = std::getenv("HOME"); home && *home) folder = fs::path(home) / "Pictures";
    else folder = engine::Paths::PersistentData();
    folder /= GAME_NAME;
    std::string safe;
    // Replacing path separators keeps the title from adding folder levels: "My look/1" becomes
    // "My_look_1". The test works on bytes, so in the C locale a multi-byte letter turns into
    // several underscores.
    for (char c : title) safe += (std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_') ? c : '_';
    if (safe.empty()) safe = "look";
    fs::path file = folder / (safe + ".png");
    std::error_code ec;
    // An earlier picture with the same title is kept, and the new one gets the next free number.
    for (int n = 1; fs::exists(file, ec); ++n) file = folder / (safe + "_" + std::to_string(n) + ".png");
    if (!engine::WriteFileAtomic(file, pngBytes)) return std::nullopt;
    return file.string();
}

// For "a,,b" the cuts fall at 1 and 2, giving "a", "" and the rest "b". A separator at the very
// end adds an empty last part, as substr accepts a start equal to the size.
std::vector<std::string> QLNUtility::Split(const std::string& text, char sep) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        const auto at = text.find(sep, start);
        parts.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) break;
        start = at + 1;
    }
    return parts;
}

// Decodes each sequence and checks the code point as well, because the bit patterns alone would
// let overlong forms and surrogates through.
bool QLNUtility::IsValidUtf8(std::string_view text) {
    for (size_t i = 0; i < text.size();) {
        const auto b0 = static_cast<unsigned char>(text[i]);
        size_t length = 1;
        uint32_t cp = b0, min = 0;
        if (b0 < 0x80) {
            ++i;
            continue;
        } else if (b0 >= 0xC2 && b0 <= 0xDF) {
            // Lead bytes C0 and C1 are left out because they could encode just values below 0x80,
            // which belong in one byte.
            length = 2, cp = b0 & 0x1F, min = 0x80;
        } else if (b0 >= 0xE0 && b0 <= 0xEF) {
            length = 3, cp = b0 & 0x0F, min = 0x800;
        } else if (b0 >= 0xF0 && b0 <= 0xF4) {
            length = 4, cp = b0 & 0x07, min = 0x10000;
        } else {
            return false;
        }
        // Guards the reads of text[i + k] below; subtracting from the size can't overflow, as i is
        // less than it here.
        if (text.size() - i < length) return false;
        for (size_t k = 1; k < length; ++k) {
            const auto b = static_cast<unsigned char>(text[i + k]);
            if ((b & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (b & 0x3F);
        }
        // E0 80 80 has valid bit patterns but decodes to 0, under the three-byte minimum of 0x800.
        // ED A0 80 decodes to 0xD800, a surrogate.
        if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        i += length;
    }
    return true;
}

std::vector<std::string> QLNUtility::SplitComma(const std::string& text) { return Split(text, ','); }

// A bad item keeps its place as 0, so the positions of the others don't shift: "5,x,7" gives {5,
// 0, 7}.
std::vector<int> QLNUtility::ParseIntList(const std::string& text) {
    std::vector<int> values;
    for (const auto& part : SplitComma(text)) values.push_back(TryParseToInt(part));
    return values;
}

// The previous list is replaced whole. Empty text leaves a single 0, not an empty list.
void QLNUtility::InitRewardDiamondsPerScores(const std::string& text) {
    QLNServicesConstants::RewardDiamondsPerScores = ParseIntList(text);
}

std::string QLNUtility::GetDailyReward(int day) {
    std::vector<std::string> stored;
    if (engine::Prefs::HasKey(kDailyRewardsKey)) {
        // With exceptions turned off, broken JSON yields a discarded value that is no array, so
        // the built-in list is used.
        auto doc = nlohmann::json::parse(engine::Prefs::GetString(kDailyRewardsKey), nullptr, false);
        // Entries that aren't strings are skipped and later ones move up: in ["a", 5, "b"] day 1
        // reads "b".
        if (doc.is_array())
            for (const auto& e : doc)
                if (e.is_string()) stored.push_back(e.get<std::string>());
    }
    const auto& list = stored.empty() ? QLNServicesConstants::dailyRewards : stored;
    // Must come before the range check, whose fallback calls back() on the list.
    if (list.empty()) return {};
    const int index = day == -1 ? 0 : day;
    // The sign is tested before the cast to size_t. Negative days other than -1 also end up at the
    // last entry.
    if (index < 0 || static_cast<std::size_t>(index) >= list.size()) {
        engine::Log::Error("[QLNGameConstants:] GetDailyReward: day " + std::to_string(day) + " outside the " +
                           std::to_string(list.size()) + " rewards; the last one is used");
        return list.back();
    }
    return list[static_cast<std::size_t>(index)];
}

void QLNUtility::ShowToastMessage(const std::string&, bool) {}

int64_t QLNUtility::TimeHelper::GetCurrentEpochTime() { return GetCurrentEpochTime(std::chrono::system_clock::now()); }

int64_t QLNUtility::TimeHelper::GetCurrentEpochTime(std::chrono::system_clock::time_point when) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(when.time_since_epoch()).count();
}

// Takes seconds, unlike the millisecond methods beside it. tm counts months from 0 and years from
// 1900, hence the additions; 0 gives "1/1/1970".
std::string QLNUtility::TimeHelper::EpochToTime(int64_t seconds) {
    const std::time_t t = static_cast<std::time_t>(seconds);
    std::tm tm{};
    gmtime_r(&t, &tm);
    return std::to_string(tm.tm_mon + 1) + "/" + std::to_string(tm.tm_mday) + "/" + std::to_string(tm.tm_year + 1900);
}

// The inverse of GetCurrentEpochTime for a given time point, to the millisecond.
std::chrono::system_clock::time_point QLNUtility::TimeHelper::FromUnixTime(int64_t milliseconds) {
    return std::chrono::system_clock::time_point(std::chrono::milliseconds(milliseconds));
}

std::chrono::system_clock::time_point QLNUtility::TimeHelper::TestFromUnixTime(int64_t milliseconds) {
    // Ticks from year 1 mapped onto the epoch; the instant is shown in local time.
    const int64_t ticks = milliseconds * 10000 - kUnixEpochTicks;
    return std::chrono::system_clock::time_point(
        std::chrono::duration_cast<std::chrono::system_clock::duration>(std::chrono::microseconds(ticks / 10)));
}

// Each part is divided out and then reduced by the size of the next larger unit: 90061000 ms is
// 90061 s, which gives 1 day, 1 hour, 1 minute and 1 second. Days have no upper limit.
std::string QLNUtility::TimeHelper::EpochToTimeString(int64_t ms) {
    const int64_t s = ms / 1000;
    return "Days: " + std::to_string(s / 86400) + " Hours: " + std::to_string(s / 3600 % 24) +
           " Minutes: " + std::to_string(s / 60 % 60) + " Seconds: " + std::to_string(s % 60);
}

std::string QLNUtility::TimeHelper::formatEpochTime(int64_t ms) { return formatEpochTime(ms, DurationUnits{}); }

std::string QLNUtility::TimeHelper::formatEpochTime(int64_t ms, const DurationUnits& units) {
    // Turning negatives away here keeps TwoDigits within the values it can pad.
    if (ms < 0) return {};
    const int64_t s = ms / 1000;
    return " " + TwoDigits(s / 86400) + units.days + ":" + TwoDigits(s / 3600 % 24) + units.hours + ":" +
           TwoDigits(s / 60 % 60) + units.minutes + ":" + TwoDigits(s % 60) + units.seconds;
}
