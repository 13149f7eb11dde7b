#pragma once
// Indents a compact JSON text two spaces per level, the layout of the outfit-layout
// files. Works character by character without parsing: a line break after each comma
// and opening bracket, before each closing bracket. Everything inside a string value
// (brackets, commas, escaped quotes) is copied unchanged.
#include <string>
#include <string_view>

class JsonHelper {
public:
    static constexpr std::string_view INDENT_STRING = "  ";
    // Unbalanced closing brackets never indent below the left margin.
    static std::string FormatJson(std::string_view json);
};
