#pragma once
// The panel's pictures, click sounds and knob cursors: one row each, with
// its resource number (from resource.h) and, for a picture, its size in
// pixels. Everything else follows from this table: tools/artgen writes each
// row's file and the resource list panel.qrc from it, the program refuses
// to start unless every row's file is embedded at its size, and the view
// loads its pictures by the rows' names. Plain C++, so that the generator
// and the program read the same table.
#include <cstddef>
#include <iterator>

#include "res/resource.h"

enum class ArtKind { Bitmap, Wave, Cursor };

// Every row by name, in the table's order. The pictures a cell of the panel
// can show come first, in the order the view numbers them; the knob's five
// positions follow one another, since the knob's painter adds the position
// to the first.
enum Art : int {
    ART_LAMP_OFF,
    ART_LAMP_ORANGE,
    ART_LAMP_RED,
    ART_LAMP_BLUE,
    ART_BEIGE_RING,
    ART_BEIGE,
    ART_WHITE_RING,
    ART_WHITE,
    ART_KNOB_PC,
    ART_KNOB_MA,
    ART_KNOB_MB,
    ART_KNOB_AC,
    ART_KNOB_EC,
    ART_KEY_VERTICAL,
    ART_KEY_HORIZONTAL,
    ART_PANEL,   // the first row that no cell shows
    ART_KNOB_LEFT,
    ART_KNOB_RIGHT,
    ART_WAVE_KEY,
    ART_WAVE_ON,
    ART_WAVE_OFF,
    ART_COUNT
};
// How many pictures a cell can show: the rows before the panel's.
inline constexpr int kCellPictures = ART_PANEL;

struct ArtRow {
    Art art;
    ArtKind kind;
    int id;                       // the resource number, which names the file
    int width = 0, height = 0;    // a sound has none
};

inline constexpr ArtRow kArtwork[] = {
    {ART_LAMP_OFF, ArtKind::Bitmap, IDB_LAMP_OFF, 21, 21},
    {ART_LAMP_ORANGE, ArtKind::Bitmap, IDB_LAMP_ORANGE, 21, 21},
    {ART_LAMP_RED, ArtKind::Bitmap, IDB_LAMP_RED, 21, 21},
    {ART_LAMP_BLUE, ArtKind::Bitmap, IDB_LAMP_BLUE, 21, 21},
    {ART_BEIGE_RING, ArtKind::Bitmap, IDB_BUTTON_BEIGE_RING, 21, 21},
    {ART_BEIGE, ArtKind::Bitmap, IDB_BUTTON_BEIGE, 21, 21},
    {ART_WHITE_RING, ArtKind::Bitmap, IDB_BUTTON_WHITE_RING, 21, 21},
    {ART_WHITE, ArtKind::Bitmap, IDB_BUTTON_WHITE, 21, 21},
    {ART_KNOB_PC, ArtKind::Bitmap, IDB_KNOB_PC, 46, 46},
    {ART_KNOB_MA, ArtKind::Bitmap, IDB_KNOB_MA, 46, 46},
    {ART_KNOB_MB, ArtKind::Bitmap, IDB_KNOB_MB, 46, 46},
    {ART_KNOB_AC, ArtKind::Bitmap, IDB_KNOB_AC, 46, 46},
    {ART_KNOB_EC, ArtKind::Bitmap, IDB_KNOB_EC, 46, 46},
    {ART_KEY_VERTICAL, ArtKind::Bitmap, IDB_KEY_VERTICAL, 34, 34},
    {ART_KEY_HORIZONTAL, ArtKind::Bitmap, IDB_KEY_HORIZONTAL, 34, 34},
    {ART_PANEL, ArtKind::Bitmap, IDB_PANEL, 815, 419},
    {ART_KNOB_LEFT, ArtKind::Cursor, IDC_KNOB_LEFT, 32, 32},
    {ART_KNOB_RIGHT, ArtKind::Cursor, IDC_KNOB_RIGHT, 32, 32},
    {ART_WAVE_KEY, ArtKind::Wave, IDR_WAVE_KEY},
    {ART_WAVE_ON, ArtKind::Wave, IDR_WAVE_ON},
    {ART_WAVE_OFF, ArtKind::Wave, IDR_WAVE_OFF},
};

// A row's file is "<number>.png" for a picture or cursor, "<number>.wav"
// for a sound.
constexpr const char* ArtExtension(ArtKind kind)
{
    return kind == ArtKind::Wave ? "wav" : "png";
}

// A row out of place would hand the view another picture under the name;
// two rows of one number would share a file.
constexpr bool ArtworkIsInOrder()
{
    if (std::size(kArtwork) != ART_COUNT)
        return false;
    for (std::size_t i = 0; i < std::size(kArtwork); ++i) {
        const ArtRow& row = kArtwork[i];
        if (row.art != static_cast<int>(i))
            return false;
        for (std::size_t j = 0; j < i; ++j)
            if (kArtwork[j].id == row.id)
                return false;
        if ((row.kind == ArtKind::Wave) != (row.width == 0 && row.height == 0))
            return false;
        if (row.art < kCellPictures && row.kind != ArtKind::Bitmap)
            return false;
    }
    return true;
}
static_assert(ArtworkIsInOrder(), "one row per name, in the names' order, each of its own number; "
                                  "a picture has a size, a sound none; a cell shows bitmaps only");
