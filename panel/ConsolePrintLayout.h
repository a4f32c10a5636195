#pragma once
// The page arithmetic of the console printout, kept apart from any painter.
//
// Pages are measured in twips (1/1440 inch) with y growing upward, so the
// page lies at negative y: the paper is (0, 0, W, -H) and the text area has
// a one-inch margin on every side. The paper comes from the printer's paper
// code, looked up in a table of the paper sizes a printer driver reports; a
// code the table lacks prints on a 100 mm square. How many lines fit on a
// page is reckoned at a fixed 260 twips a line, whatever the font, and each
// printed line is the console line's number, two blanks and the line's
// first 255 characters:
//
//     A4 (2100 x 2970 tenths of a millimetre) -> W 11905, H 16837
//     lines per page (16837 - 2880) / 260 = 53; 100 lines -> 2 pages
//     console line 7 "HELLO" -> "0007  HELLO"
#include <cstdint>
#include <string>
#include <string_view>

#include "panel/Rect.h"
#include "platform/Twips.h"

struct PaperSize {
    std::int32_t nPaperCode;   // the printer driver's paper code
    std::int32_t nWidth;       // 0.1 mm
    std::int32_t nHeight;      // 0.1 mm
    const char* pszName;
};

// 43 sizes, searched from the first, then an end record with code -1.
inline constexpr int kPaperSizeCount = 43;
extern const PaperSize PaperSizeTable[kPaperSizeCount + 1];

// The code printing uses when the application has no printer at all.
inline constexpr int kNoPrinterPaperCode = 1000;
// The side, in 0.1 mm, of the square page used for a code not in the table.
inline constexpr int kFallbackPaperSide = 1000;
// The margin on every side: an inch.
inline constexpr int kPrintMargin = kTwipsPerInch;
// The line pitch the page capacity is reckoned with.
inline constexpr int kTwipsPerCountedLine = 260;
// The longest part of a console line that is printed.
inline constexpr int kMaxPrintedLineChars = 255;

// The record for the code, or nullptr when the search reaches the end record.
const PaperSize* FindPaperSize(int nPaperCode);

// Tenths of a millimetre to twips, truncated toward zero.
int TwipsOfTenthsMm(int nTenthsMm);

// A job's pages, laid out once before its print dialog opens and read by
// every page it prints.
struct PrintLayout {
    bool bKnownPaper = false;   // false: the code was not in the table
    RECT rcPrint;               // the paper (0, 0, W, -H) less one-inch margins
    int nLinesPerPage = 1;      // the text area's height at the counted pitch
};

PrintLayout LayoutForPaper(int nPaperCode);

// One more than the whole pages the lines fill: a count that is an exact
// multiple of the page's lines gets a last, empty page.
int PageCount(int nLineCount, int nLinesPerPage);

// The console line printed first on a page (pages count from 1).
int FirstLineOfPage(int nPage, int nLinesPerPage);

// "%04d  %s" of the console line's number (from 0) and at most its first
// 255 characters.
std::u16string FormatPrintedLine(int nLine, std::u16string_view text);
