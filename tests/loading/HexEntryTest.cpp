// The entry-reading rule of the loadable-tape dialog.
#include <gtest/gtest.h>

#include <climits>

#include "loading/HexEntry.h"

namespace {

// Leading whitespace is skipped, then one optional sign, then an optional 0x or 0X, then hex
// digits up to the first other character. With no digit the value is 0. Values beyond the int
// range saturate, so "80000000" gives INT_MAX and "-80000001" gives INT_MIN. Leading zeros never
// count toward overflow.
TEST(HexEntryTest, ReadsAsTheRuleSays)
{
    struct Case {
        const char* text;
        std::int32_t value;
    } cases[] = {
        {"0001", 1},
        {"0FFF", 0xFFF},
        {"05F", 0x5F},
        {"6F00", 0x6F00},
        {"0x10", 0x10},
        {"0X10", 0x10},
        {"   10", 0x10},
        {"\t\n\v\f\r 10", 0x10},
        {"10zz", 0x10},
        {"10 20", 0x10},
        {"abcdef", 0xABCDEF},
        {"ABCDEF", 0xABCDEF},
        {"aBcD", 0xABCD},
        {"+1F", 0x1F},
        {"-1", -1},
        {"-0x200", -0x200},
        {" -10", -0x10},
        {"zz", 0},
        {"", 0},
        {"   ", 0},
        {"-", 0},
        {"+", 0},
        {"0x", 0},
        {"0xg", 0},
        {"x10", 0},
        {"- 1", 0},
        {"+-1", 0},
        {"0x0x1", 0},
        {"12345", 0x12345},
        {"7FFFFFFF", INT_MAX},
        {"80000000", INT_MAX},
        {"FFFFFFFFFFFFFFFFFFFF", INT_MAX},
        {"-7FFFFFFF", -INT_MAX},
        {"-80000000", INT_MIN},
        {"-80000001", INT_MIN},
        {"-FFFFFFFFFFFFFFFFFFFFFFFF", INT_MIN},
        {"0000000000000000000001", 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReadHexEntry(c.text), c.value) << '"' << c.text << '"';
}

TEST(HexEntryTest, StopsAtAnEmbeddedNul)
{
    // The view spans three characters, yet the NUL ends the entry, so the 2 after it is never
    // read.
    EXPECT_EQ(ReadHexEntry(std::string_view("1\0" "2", 3)), 1);
}

}  // namespace
