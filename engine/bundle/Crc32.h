#pragma once
// CRC-32 as zlib and zip compute it (polynomial 0xEDB88320, reflected, final xor).
#include <cstdint>
#include <string_view>

namespace engine {

// Continues a CRC over more bytes: Crc32(b, Crc32(a)) == Crc32(a + b). Start with 0.
uint32_t Crc32(std::string_view bytes, uint32_t crc = 0);

}  // namespace engine
