#pragma once
// UTF-8 <-> UTF-32 for the text engine. Malformed input becomes U+FFFD; never throws.
#include <string>
#include <string_view>

namespace engine::text {

std::u32string Utf8ToUtf32(std::string_view utf8);
std::string Utf32ToUtf8(std::u32string_view text);
void AppendUtf8(std::string& out, char32_t cp);

}  // namespace engine::text
