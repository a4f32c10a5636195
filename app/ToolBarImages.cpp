/*
 * Draws the tool-bar pictures and the application icon with QPainter instead of loading bitmaps. A
 * table pairs each command id with a drawing function written in 16 x 15 coordinates, built from a
 * few shared shape helpers. ToolBarIcon finds the entry and has Resources::DrawnIcon render it at
 * the button size. ApplicationIcon paints one front-panel design, written in 32-unit coordinates,
 * into pixmaps of five sizes.
 */
#include "app/ToolBarImages.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include "platform/Resources.h"
#include "res/resource.h"

namespace {

// The shared palette: outline and paper for pages, two folder tones, disk blue (also the base of
// the About circle's outline), chip grey and tape cream.
const QColor kOutline(0x33, 0x33, 0x33);
const QColor kPaper(0xFF, 0xFF, 0xFF);
const QColor kFolder(0xF2, 0xC1, 0x4E);
const QColor kFolderDark(0xB8, 0x86, 0x1B);
const QColor kDiskBlue(0x2F, 0x5F, 0xB3);
const QColor kChip(0x3A, 0x3F, 0x4A);
const QColor kTape(0xF4, 0xE7, 0xB8);

// Every outline goes through this pen: solid, one unit wide unless given, with round caps and
// joins.
QPen Line(const QColor& c, qreal w = 1.0) { return QPen(c, w, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin); }

// A sheet with its top-right corner cut off diagonally by 3 units, and two extra lines for the
// edges of the folded corner. With Page(p, 3, 1, 10, 13) the sheet spans x 3 to 13 and y 1 to 14,
// and the fold starts at x 10.
void Page(QPainter& p, qreal x, qreal y, qreal w, qreal h)
{
    QPainterPath page;
    page.moveTo(x, y);
    page.lineTo(x + w - 3, y);
    page.lineTo(x + w, y + 3);
    page.lineTo(x + w, y + h);
    page.lineTo(x, y + h);
    page.closeSubpath();
    p.setPen(Line(kOutline));
    p.setBrush(kPaper);
    p.drawPath(page);
    p.drawLine(QPointF(x + w - 3, y), QPointF(x + w - 3, y + 3));
    p.drawLine(QPointF(x + w - 3, y + 3), QPointF(x + w, y + 3));
}

// A back panel with a small tab at its top left, then a lighter front flap drawn last so it covers
// the back. The flap's top edge starts 2 units in and reaches 2 units past the back's right edge,
// at x + 14 against x + 12.
void Folder(QPainter& p, qreal x, qreal y)
{
    p.setPen(Line(kFolderDark));
    p.setBrush(kFolder.darker(110));
    p.drawRect(QRectF(x, y + 1, 5, 2));
    p.drawRect(QRectF(x, y + 2.5, 12, 9));
    p.setBrush(kFolder);
    QPolygonF flap;
    flap << QPointF(x + 2, y + 5) << QPointF(x + 14, y + 5) << QPointF(x + 12, y + 11.5) << QPointF(x, y + 11.5);
    p.drawPolygon(flap);
}

// A square disk of side s with a white label near the top and a grey shutter near the bottom. Both
// are placed as fractions of s, so the same shape draws at 12.5 units and at 8.
void Floppy(QPainter& p, qreal x, qreal y, qreal s)
{
    p.setPen(Line(kDiskBlue.darker(140)));
    p.setBrush(kDiskBlue);
    p.drawRect(QRectF(x, y, s, s));
    p.setPen(Qt::NoPen);
    p.setBrush(kPaper);
    p.drawRect(QRectF(x + s * 0.2, y + 0.5, s * 0.6, s * 0.4));
    p.setBrush(QColor(0xC8, 0xCC, 0xD4));
    p.drawRect(QRectF(x + s * 0.3, y + s * 0.65, s * 0.45, s * 0.35));
}

// Pins run every 2.5 units along the top and bottom edges and are drawn before the body. With x 5
// and w 10 they stand at 6.5, 9, 11.5 and 14, and the loop stops before x + w - 0.5 = 14.5.
void Chip(QPainter& p, qreal x, qreal y, qreal w, qreal h)
{
    p.setPen(Line(QColor(0x9A, 0x9A, 0x9A)));
    for (qreal px = x + 1.5; px < x + w - 0.5; px += 2.5) {
        p.drawLine(QPointF(px, y - 1.5), QPointF(px, y));
        p.drawLine(QPointF(px, y + h), QPointF(px, y + h + 1.5));
    }
    p.setPen(Line(kChip.darker(130)));
    p.setBrush(kChip);
    p.drawRect(QRectF(x, y, w, h));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x8F, 0xD1, 0x4F));
    p.drawEllipse(QRectF(x + 1, y + 1, 2, 2));
}

// A strip 15 units wide and 6 high: the upper row shows data holes where holes[] is 1, and the
// lower row shows a smaller sprocket hole at every one of the 6 positions, each step 2.3 units.
void Tape(QPainter& p, qreal y)
{
    p.setPen(Line(QColor(0xA8, 0x95, 0x5A)));
    p.setBrush(kTape);
    p.drawRect(QRectF(0.5, y, 15, 6));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x40, 0x40, 0x40));
    const int holes[] = {1, 0, 1, 1, 0, 1};
    for (int i = 0; i < 6; ++i) {
        if (holes[i])
            p.drawEllipse(QRectF(1.5 + i * 2.3, y + 1, 1.8, 1.8));
        p.drawEllipse(QRectF(2.0 + i * 2.3, y + 3.6, 0.9, 0.9));  // sprocket row
    }
}

// Each command's picture, drawn on a 16 x 15 surface.
struct Picture {
    UINT id;
    void (*draw)(QPainter& p);
};

// Each lambda captures nothing, so it converts to the plain function pointer that draw holds.
// Later shapes paint over earlier ones, as the folder does over the chip.
const Picture kPictures[] = {
    {ID_FILE_NEW, [](QPainter& p) { Page(p, 3, 1, 10, 13); }},
    {ID_FILE_OPEN, [](QPainter& p) { Folder(p, 1, 1.5); }},
    {ID_FILE_SAVE, [](QPainter& p) { Floppy(p, 1.5, 1, 12.5); }},
    {ID_EDIT_CUT,
     [](QPainter& p) {
         p.setPen(Line(QColor(0x70, 0x70, 0x78), 1.3));
         p.drawLine(QPointF(5.5, 9), QPointF(10.5, 1));
         p.drawLine(QPointF(10.5, 9), QPointF(5.5, 1));
         p.setPen(Line(QColor(0xC0, 0x20, 0x20), 1.3));
         p.setBrush(Qt::NoBrush);
         p.drawEllipse(QRectF(2.5, 9, 4, 4));
         p.drawEllipse(QRectF(9.5, 9, 4, 4));
     }},
    {ID_EDIT_COPY,
     [](QPainter& p) {
         Page(p, 1, 1, 8, 10);
         Page(p, 6, 4, 8, 10);
     }},
    {ID_EDIT_PASTE,
     [](QPainter& p) {
         p.setPen(Line(QColor(0x6B, 0x45, 0x1E)));
         p.setBrush(QColor(0xB8, 0x80, 0x45));
         p.drawRoundedRect(QRectF(1.5, 2, 10, 12), 1, 1);
         p.setBrush(QColor(0xC8, 0xCC, 0xD4));
         p.drawRect(QRectF(4, 0.5, 5, 3));
         Page(p, 7, 5, 7.5, 9);
     }},
    {ID_FILE_PRINT,
     [](QPainter& p) {
         p.setPen(Line(kOutline));
         p.setBrush(kPaper);
         p.drawRect(QRectF(4, 0.5, 8, 6));
         p.setBrush(QColor(0xB0, 0xB4, 0xBC));
         p.drawRoundedRect(QRectF(1, 5.5, 14, 6), 1, 1);
         p.setBrush(kPaper);
         p.drawRect(QRectF(4, 9.5, 8, 4.5));
         p.setPen(Qt::NoPen);
         p.setBrush(QColor(0x3C, 0xB0, 0x3C));
         p.drawRect(QRectF(12, 7, 1.5, 1.5));
     }},
    {ID_APP_ABOUT,
     [](QPainter& p) {
         p.setPen(Line(kDiskBlue.darker(130)));
         p.setBrush(QColor(0x3D, 0x7B, 0xC9));
         p.drawEllipse(QRectF(1.5, 1, 13, 13));
         QFont f;
         f.setPixelSize(11);
         f.setBold(true);
         p.setFont(f);
         p.setPen(kPaper);
         p.drawText(QRectF(1.5, 1, 13, 13), Qt::AlignCenter, QStringLiteral("?"));
     }},
    {ID_OPEN_MEMORY_IMAGE,
     [](QPainter& p) {
         Chip(p, 5, 2, 10, 8);
         Folder(p, 0, 5.5);
     }},
    {ID_SAVE_MEMORY_IMAGE,
     [](QPainter& p) {
         Chip(p, 5, 2, 10, 8);
         Floppy(p, 0.5, 6.5, 8);
     }},
    {ID_CLEAR_MEMORY,
     [](QPainter& p) {
         Chip(p, 3, 2, 11, 9);
         p.setPen(Line(QColor(0xD0, 0x20, 0x20), 2));
         p.drawLine(QPointF(5, 4), QPointF(12, 11.5));
         p.drawLine(QPointF(12, 4), QPointF(5, 11.5));
     }},
    {ID_SET_IPL,
     [](QPainter& p) {
         Tape(p, 1);
         p.setPen(Line(QColor(0x1E, 0x7A, 0x1E)));
         p.setBrush(QColor(0x3C, 0xB0, 0x3C));
         QPolygonF play;
         play << QPointF(5, 8) << QPointF(11.5, 11) << QPointF(5, 14);
         p.drawPolygon(play);
     }},
    {ID_MAKE_LOADABLE_TAPE,
     [](QPainter& p) {
         Tape(p, 1);
         p.setPen(Line(QColor(0xC0, 0x20, 0x20), 2));
         p.drawLine(QPointF(8, 8.5), QPointF(8, 14));
         p.drawLine(QPointF(5.25, 11.25), QPointF(10.75, 11.25));
     }},
};

} // namespace

// A linear search: an id without a picture, such as Save As, yields a null QIcon rather than a
// blank image.
QIcon ToolBarIcon(UINT id)
{
    for (const Picture& picture : kPictures) {
        if (picture.id == id)
            return Resources::DrawnIcon(QSize(kButtonImageWidth, kButtonImageHeight), picture.draw);
    }
    return QIcon();
}

QIcon ApplicationIcon()
{
    QIcon icon;
    // Five pixmap sizes go into one QIcon, so Qt can choose the closest size wherever the icon is
    // shown.
    for (int size : {16, 24, 32, 48, 64}) {
        QPixmap pm(size, size);
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        // Scaling by size / 32 lets the design be written once in a 32 x 32 space: at 16 pixels
        // the factor is 0.5, so the 30-unit panel becomes 15 pixels wide.
        p.scale(size / 32.0, size / 32.0);
        // A cabinet front: a dark blue panel with a row of lamps and a row of
        // switches.
        p.setPen(QPen(QColor(0x10, 0x24, 0x4A), 1.5));
        p.setBrush(QColor(0x22, 0x4E, 0x96));
        p.drawRoundedRect(QRectF(1, 3, 30, 26), 4, 4);
        p.setPen(Qt::NoPen);
        const QColor lamps[] = {QColor(0xFF, 0x30, 0x20), QColor(0xFF, 0x80, 0x40), QColor(0x40, 0x40, 0x40),
                                QColor(0xFF, 0x80, 0x40), QColor(0x30, 0x90, 0xFF)};
        // Five lamps at 5.2-unit steps from x 4: the last spans 24.8 to 28.8, inside the panel's
        // right edge at 31.
        for (int i = 0; i < 5; ++i) {
            p.setBrush(lamps[i]);
            p.drawEllipse(QRectF(4 + i * 5.2, 8, 4, 4));
        }
        p.setBrush(QColor(0xF0, 0xBE, 0x91));
        for (int i = 0; i < 6; ++i)
            p.drawRoundedRect(QRectF(4.2 + i * 4.2, 17 + (i % 2 ? 0 : 3), 2.6, 6), 1, 1);
        // The painter is ended before the pixmap is added, so the drawing is complete when the
        // icon takes it.
        p.end();
        icon.addPixmap(pm);
    }
    return icon;
}
