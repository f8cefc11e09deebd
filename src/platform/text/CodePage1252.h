#pragma once

#include <array>

namespace telsom {

// Windows code page 1252, which stands for the system's ANSI code page. The five
// bytes the code page leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the
// C1 control of the same value, as Windows' own converter does.
using ByteDecodeTable = std::array<char16_t, 256>;
const ByteDecodeTable& CodePage1252();

} // namespace telsom
