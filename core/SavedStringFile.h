#pragma once
// The saved-string stream: one UTF-8 text as the root string of a binary record stream
// (stream header, string record with a 7-bit variable-length byte count, message end).
// All integers little-endian; an empty text is 24 bytes.
#include <optional>
#include <string>
#include <string_view>

namespace SavedStringFile {

// The stream bytes that hold text.
std::string Encode(std::string_view text);

// The root string of a stream; reading stops at the first message-end record and never
// looks further. nullopt (with the reason in *error) for a damaged stream or a root that
// is not a string.
std::optional<std::string> Decode(std::string_view bytes, std::string* error = nullptr);

}  // namespace SavedStringFile
