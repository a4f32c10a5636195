/*
 * Reads an entry as a signed hexadecimal number, saturated to 32 bits, in one pass over the text:
 * blanks, then a sign, then an optional prefix, then digits.
 */
#include "loading/HexEntry.h"

#include <cstdint>
#include <limits>

namespace {

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

}  // namespace

std::int32_t ReadHexEntry(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && IsBlank(text[i]))
        ++i;
    bool bNegative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        bNegative = text[i++] == '-';
    // The prefix is skipped only when both of its characters are present, so "0x" with no digits
    // after it reads 0.
    if (i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X'))
        i += 2;

    // Past 2^31 the value saturates either way, so stop growing it there.
    constexpr std::int64_t kBeyond = std::int64_t{1} << 31;
    std::int64_t value = 0;
    for (int d; i < text.size() && (d = HexDigit(text[i])) >= 0; ++i) {
        // Once value passes 2^31, later digits only advance i, so value stays below 2^36 and the
        // int64 never overflows.
        if (value <= kBeyond)
            value = value * 16 + d;
    }
    // A value of exactly 2^31 is the lowest int32 when negative: "-80000000" gives -2147483648,
    // while "80000000" gives 2147483647.
    if (bNegative)
        return value >= kBeyond ? std::numeric_limits<std::int32_t>::min()
                                : static_cast<std::int32_t>(-value);
    return value >= kBeyond ? std::numeric_limits<std::int32_t>::max()
                            : static_cast<std::int32_t>(value);
}
