/*
 * Turns a printer paper code into the printout's page layout: the code is looked up in the table,
 * its size converted from tenths of a millimetre to twips, one-inch margins taken off, and the
 * lines that fit counted at the fixed pitch. PageCount and FirstLineOfPage then split the console
 * lines by that count, and FormatPrintedLine numbers each line.
 */
#include "panel/ConsolePrintLayout.h"

#include <algorithm>
#include <cstdio>

// Any code missing from the first 43 records falls through to the end record and gets the fallback
// square.
const PaperSize PaperSizeTable[kPaperSizeCount + 1] = {
    {9, 2100, 2970, "A4 (210 x 297 mm)"},
    {8, 2970, 4200, "A3 (297 x 420 mm)"},
    {10, 2100, 2970, "A4 small(210 x 297 mm)"},
    {11, 1480, 2100, "A5 (148 x 210 mm)"},
    {12, 2500, 3540, "B4 (250 x 354 mm)"},
    {13, 1820, 2570, "B5 (182 x 257 mm)"},
    {15, 2150, 2750, "Quarto(215 x 275 mm)"},
    {27, 1100, 2200, "DL Envelope(110 x 220 mm)"},
    {28, 1620, 2290, "C5 Envelope(162 x 229 mm)"},
    {29, 3240, 4580, "C3 Envelope(324 x 458 mm)"},
    {30, 2290, 3240, "C4 Envelope(229 x 324 mm)"},
    {31, 1140, 1620, "C6 Envelope(114 x 162 mm)"},
    {32, 1140, 2290, "C65 Envelope(114 x 229 mm)"},
    {33, 2500, 3530, "B4 Envelope(250 x 353 mm)"},
    {34, 1760, 2500, "B5 Envelope(176 x 250 mm)"},
    {35, 1760, 1250, "B6 Envelope(176 x 125 mm)"},
    {36, 1100, 2300, "Italy Envelope(110 x 230 mm)"},
    {1, 2159, 2794, "Letter (8 1/2 x 11 inch)"},
    {5, 2159, 3556, "Legal  (8 1/2 x 14 inch)"},
    {24, 4318, 5588, "C sheet (17 x 22 inch)"},
    {25, 5588, 8634, "D sheet (22 x 34 inch)"},
    {26, 8634, 11176, "E sheet (34 x 44 inch)"},
    {2, 2159, 2794, "Letter Small (8 1/2 x 11 inch)"},
    {3, 2794, 4318, "Tabloid (11 x 17 inch)"},
    {4, 4318, 2794, "Ledger  (17 x 11 inch)"},
    {6, 1397, 2159, "Statement (5 1/2 x 8 1/2 inch)"},
    {7, 1841, 2667, "Executive (7 1/4 x 10 1/2 inch)"},
    {14, 2159, 3302, "Folio (8 1/2 x 13 inch)"},
    {16, 2540, 3556, "10x14 inch sheet"},
    {17, 2794, 4318, "11x17 inch sheet"},
    {18, 2159, 2794, "Note (8 1/2 x 11 inch)"},
    {19, 984, 2254, "#9 Envelope  (3 7/8 x 8 7/8 inch)"},
    {20, 1047, 2413, "#10 Envelope (4 1/8 x 9 1/2 inch)"},
    {21, 1143, 2635, "#11 Envelope (4 1/2 x 10 3/8 inch)"},
    {22, 1206, 2794, "#12 Envelope (4 3/4 x 11 inch)"},
    {23, 1270, 2921, "#14 Envelope (5 x 11 1/2 inch)"},
    {37, 984, 1905, "Monarch Envelope (3 7/8 x 7 1/2 inch)"},
    {38, 920, 1651, "6 3/4 Envelope (3 5/8 x 6 1/2 inch)"},
    {39, 3778, 2794, "US Std Fanfold (14 7/8 x 11 inch)"},
    {40, 2159, 3048, "German Std Fanfold   (8 1/2 x 12 inch)"},
    {41, 2159, 3302, "German Legal Fanfold (8 1/2 x 13 inch)"},
    {42, 2500, 3530, "B4 (ISO) 250 x 353 mm"},
    {43, 1000, 1480, "Japanese Postcard 100 x 148 mm "},
    {-1, 0, 0, ""},
};

const PaperSize* FindPaperSize(int nPaperCode)
{
    // The loop stops at the end record before comparing it, so a search for -1 itself returns
    // nullptr.
    for (const PaperSize* p = PaperSizeTable; p->nPaperCode != -1; ++p)
        if (p->nPaperCode == nPaperCode)
            return p;
    return nullptr;
}

// The result is truncated, so 100 mm comes out at 5669 twips (5669.29).
int TwipsOfTenthsMm(int nTenthsMm)
{
    // Divided in this order so that A4 comes out at 11905 x 16837 twips.
    return static_cast<int>(nTenthsMm / 10.0 / 25.4 * kTwipsPerInch);
}

PrintLayout LayoutForPaper(int nPaperCode)
{
    PrintLayout layout;
    int nWidth = kFallbackPaperSide;
    int nHeight = kFallbackPaperSide;
    if (const PaperSize* paper = FindPaperSize(nPaperCode)) {
        layout.bKnownPaper = true;
        nWidth = paper->nWidth;
        nHeight = paper->nHeight;
    }
    const int W = TwipsOfTenthsMm(nWidth);
    const int H = TwipsOfTenthsMm(nHeight);
    // The text area runs down into negative y: for A4 it is (1440, -1440, 10465, -15397).
    layout.rcPrint = RECT{kPrintMargin, -kPrintMargin, W - kPrintMargin, kPrintMargin - H};
    // Truncated toward zero.
    layout.nLinesPerPage = (layout.rcPrint.bottom - layout.rcPrint.top) / -kTwipsPerCountedLine;
    return layout;
}

int PageCount(int nLineCount, int nLinesPerPage)
{
    // With 53 lines a page, 100 lines give 2 pages and 106 lines give 3, the last one empty.
    return nLineCount / nLinesPerPage + 1;
}

int FirstLineOfPage(int nPage, int nLinesPerPage)
{
    return (nPage - 1) * nLinesPerPage;
}

std::u16string FormatPrintedLine(int nLine, std::u16string_view text)
{
    char number[16];
    // Numbers over 9999 widen the field: 12345 gives "12345  ". The buffer holds even INT_MIN, and
    // the max guards a negative return.
    const int n = std::snprintf(number, sizeof number, "%04d  ", nLine);
    // Each byte of the ASCII number widens to one char16_t.
    std::u16string line(number, number + std::max(n, 0));
    line.append(text.substr(0, kMaxPrintedLineChars));
    return line;
}
