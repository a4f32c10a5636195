// The printout's page arithmetic: paper sizes in twips, lines per page, page
// count and the text of a printed line.
#include "panel/ConsolePrintLayout.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

TEST(PaperSizeTable, CoversEveryCodeOnceAndEndsWithTheEndRecord)
{
    std::set<int> codes;
    for (int i = 0; i < kPaperSizeCount; ++i) {
        const PaperSize& p = PaperSizeTable[i];
        EXPECT_TRUE(codes.insert(p.nPaperCode).second) << "code " << p.nPaperCode << " twice";
        EXPECT_EQ(FindPaperSize(p.nPaperCode), &p);
        // No paper in the table leaves fewer lines than the fallback square.
        EXPECT_GE(LayoutForPaper(p.nPaperCode).nLinesPerPage, 10) << p.pszName;
    }
    EXPECT_EQ(codes.size(), 43u);
    EXPECT_EQ(*codes.begin(), 1);
    EXPECT_EQ(*codes.rbegin(), 43);
    const PaperSize& end = PaperSizeTable[kPaperSizeCount];
    EXPECT_EQ(end.nPaperCode, -1);
    EXPECT_EQ(end.nWidth, 0);
    EXPECT_EQ(end.nHeight, 0);
    EXPECT_STREQ(end.pszName, "");
    EXPECT_STREQ(PaperSizeTable[0].pszName, "A4 (210 x 297 mm)");
    EXPECT_STREQ(PaperSizeTable[42].pszName, "Japanese Postcard 100 x 148 mm ");
}

namespace {

struct PaperCase {
    int nPaperCode;
    bool bKnown;
    int W;
    int H;
    int nLinesPerPage;
};

void PrintTo(const PaperCase& c, std::ostream* os) { *os << "paper code " << c.nPaperCode; }

class PaperLayouts : public ::testing::TestWithParam<PaperCase> {};

} // namespace

// The paper W x H twips, seen through the text area that the printout
// takes: an inch in from every edge.
TEST_P(PaperLayouts, GivePaperMarginsAndLinesPerPage)
{
    const PaperCase& c = GetParam();
    const PrintLayout layout = LayoutForPaper(c.nPaperCode);
    EXPECT_EQ(layout.bKnownPaper, c.bKnown);
    EXPECT_EQ(layout.rcPrint.left, 1440);
    EXPECT_EQ(layout.rcPrint.top, -1440);
    EXPECT_EQ(layout.rcPrint.right, c.W - 1440);
    EXPECT_EQ(layout.rcPrint.bottom, 1440 - c.H);
    EXPECT_EQ(layout.nLinesPerPage, c.nLinesPerPage);
}

INSTANTIATE_TEST_SUITE_P(
    Codes, PaperLayouts,
    ::testing::Values(PaperCase{9, true, 11905, 16837, 53},     // A4
                      PaperCase{1, true, 12240, 15840, 49},     // Letter
                      PaperCase{5, true, 12240, 20160, 66},     // Legal
                      PaperCase{35, true, 9977, 7086, 16},      // B6 envelope, wider than high
                      PaperCase{256, false, 5669, 5669, 10},    // a custom size
                      PaperCase{1000, false, 5669, 5669, 10},   // no printer
                      PaperCase{0, false, 5669, 5669, 10},
                      PaperCase{-1, false, 5669, 5669, 10}));   // the end record is no paper

TEST(PageCount, IsWholePagesPlusOne)
{
    EXPECT_EQ(PageCount(1, 53), 1);     // an empty console is one line
    EXPECT_EQ(PageCount(52, 53), 1);
    EXPECT_EQ(PageCount(53, 53), 2);    // an exact multiple gets an empty last page
    EXPECT_EQ(PageCount(100, 53), 2);
    EXPECT_EQ(PageCount(106, 53), 3);
    EXPECT_EQ(FirstLineOfPage(1, 53), 0);
    EXPECT_EQ(FirstLineOfPage(2, 53), 53);
    EXPECT_EQ(FirstLineOfPage(3, 10), 20);
}

TEST(FormatPrintedLine, NumbersTheLineAndKeepsAtMost255Characters)
{
    const std::u16string long300(300, u'x');
    const std::u16string exact255(255, u'y');
    struct Case {
        int nLine;
        std::u16string text;
        std::u16string expected;
    } cases[] = {
        {7, u"HELLO", u"0007  HELLO"},
        {0, u"", u"0000  "},
        {12345, u"Z", u"12345  Z"},
        {42, long300, u"0042  " + long300.substr(0, 255)},
        {43, exact255, u"0043  " + exact255},
        {9, u"\u00e9\u20ac", u"0009  \u00e9\u20ac"},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(FormatPrintedLine(c.nLine, c.text) == c.expected) << "line " << c.nLine;
}
