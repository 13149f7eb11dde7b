#pragma once
// A built-in text file handed around by name (the engine's text asset).
#include <string>

struct TextAsset {
    std::string name;  // resource path, used in log lines
    std::string text;  // whole contents, UTF-8
};
