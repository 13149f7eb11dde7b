#pragma once
// Limits for JSON from outside or from disk. A document tree's copies, comparisons and
// writes recurse once per level of nesting, so a text nested thousands deep would end the
// process on a stack overflow: readers that build a tree parse through ParseJsonBounded.
// Heavy header (nlohmann/json): include it from .cpp files only.
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

// Deepest nesting of arrays and objects a reader accepts (the game's own files use a few).
inline constexpr int kMaxJsonDepth = 64;

// True when no array or object in text nests deeper than maxDepth; brackets inside strings
// do not count. Linear, allocates nothing; says nothing else about whether text is JSON.
bool JsonDepthWithin(std::string_view text, int maxDepth = kMaxJsonDepth);

// Json::parse(text, nullptr, allowExceptions), refusing a text nested deeper than
// kMaxJsonDepth the way Json::parse refuses bad text: a parse_error thrown, or (with
// allowExceptions false) a discarded value.
template <class Json = nlohmann::json>
Json ParseJsonBounded(std::string_view text, bool allowExceptions = true) {
    if (!JsonDepthWithin(text)) {
        if (!allowExceptions) return Json(Json::value_t::discarded);
        throw nlohmann::json::parse_error::create(
            101, 0, "syntax error: nested deeper than " + std::to_string(kMaxJsonDepth) + " levels", nullptr);
    }
    return Json::parse(text, nullptr, allowExceptions);
}

}  // namespace engine
