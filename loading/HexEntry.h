#pragma once
// How an entry of the loadable-tape dialog reads as a number: leading blanks
// skipped, an optional "+" or "-", an optional "0x" or "0X", then hexadecimal
// digits of either case as far as they go; whatever follows is ignored. No
// digit reads as 0, and a value beyond the signed 32-bit range becomes
// 2147483647 (or -2147483648 when negative). No entry is refused for its
// form: "10zz" reads 0x10 and "zz" reads 0, which the range checks then catch.
#include <cstdint>
#include <string_view>

std::int32_t ReadHexEntry(std::string_view text);
