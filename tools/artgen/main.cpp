// Writes the panel's pictures, sounds and cursors into the resource folder
// given on the command line, one file for each row of the artwork table
// (res/Artwork.h), named after its resource number; then the resource list
// panel.qrc that embeds them.
#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QPoint>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "Clicks.h"
#include "PanelArt.h"
#include "SmallArt.h"
#include "res/Artwork.h"

namespace {

QString FileName(const ArtRow& row)
{
    return QString::number(row.id) + '.' + ArtExtension(row.kind);
}

// A picture as its PNG file, or nothing when it is not of the row's size.
// A cursor keeps its hot spot in the picture's text, where the program's
// resource loader reads it back.
QByteArray Png(const ArtRow& row, QImage img, QPoint hotSpot = QPoint(-1, -1))
{
    if (img.size() != QSize(row.width, row.height)) {
        std::fprintf(stderr, "%s: drawn %d x %d, the table says %d x %d\n",
                     qPrintable(FileName(row)), img.width(), img.height(), row.width, row.height);
        return {};
    }
    if (hotSpot != QPoint(-1, -1))
        img.setText("HotSpot", QString("%1,%2").arg(hotSpot.x()).arg(hotSpot.y()));
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!img.save(&buffer, "PNG"))
        return {};
    return png;
}

// The file of one row; empty when it cannot be made.
QByteArray Make(const ArtRow& row)
{
    const QColor beige(240, 190, 145), white(240, 248, 255);
    switch (row.art) {
    case ART_LAMP_OFF: return Png(row, SmallArt::LampOff());
    case ART_LAMP_ORANGE: return Png(row, SmallArt::Lamp(QColor(255, 128, 64)));
    case ART_LAMP_RED: return Png(row, SmallArt::Lamp(QColor(255, 0, 0)));
    case ART_LAMP_BLUE: return Png(row, SmallArt::Lamp(QColor(0, 128, 255)));
    case ART_BEIGE_RING: return Png(row, SmallArt::ButtonFace(beige, Qt::black, true));
    case ART_BEIGE: return Png(row, SmallArt::ButtonFace(beige, QColor(128, 128, 128), false));
    case ART_WHITE_RING: return Png(row, SmallArt::ButtonFace(white, Qt::black, true));
    case ART_WHITE: return Png(row, SmallArt::ButtonFace(white, QColor(192, 192, 192), false));
    case ART_KNOB_PC: return Png(row, SmallArt::Knob(0));
    case ART_KNOB_MA: return Png(row, SmallArt::Knob(1));
    case ART_KNOB_MB: return Png(row, SmallArt::Knob(2));
    case ART_KNOB_AC: return Png(row, SmallArt::Knob(3));
    case ART_KNOB_EC: return Png(row, SmallArt::Knob(4));
    case ART_KEY_VERTICAL: return Png(row, SmallArt::Key(true));
    case ART_KEY_HORIZONTAL: return Png(row, SmallArt::Key(false));
    case ART_PANEL: return Png(row, PanelArt::Panel());
    case ART_KNOB_LEFT: return Png(row, SmallArt::TurnCursor(true), QPoint(8, 9));
    case ART_KNOB_RIGHT: return Png(row, SmallArt::TurnCursor(false), QPoint(13, 8));
    case ART_WAVE_KEY: return Clicks::KeyClick();
    case ART_WAVE_ON: return Clicks::OnClick();
    case ART_WAVE_OFF: return Clicks::OffClick();
    case ART_COUNT: break;
    }
    return {};
}

bool Write(const QDir& dir, const QString& name, const QByteArray& data)
{
    QFile f(dir.filePath(name));
    if (data.isEmpty() || !f.open(QIODevice::WriteOnly) || f.write(data) != data.size()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(f.fileName()));
        return false;
    }
    return true;
}

// The list Qt's resource compiler embeds, by resource number.
QByteArray ResourceList()
{
    std::vector<ArtRow> rows(std::begin(kArtwork), std::end(kArtwork));
    std::sort(rows.begin(), rows.end(), [](const ArtRow& a, const ArtRow& b) { return a.id < b.id; });
    QByteArray qrc = "<!DOCTYPE RCC>\n"
                     "<!-- The front panel's pictures, click sounds and knob cursors, each named\n"
                     "     after its resource number: the rows of res/Artwork.h, written by\n"
                     "     tools/artgen. -->\n"
                     "<RCC version=\"1.0\">\n"
                     "<qresource prefix=\"/res\">\n";
    for (const ArtRow& row : rows)
        qrc += "    <file>" + FileName(row).toUtf8() + "</file>\n";
    qrc += "</qresource>\n"
           "</RCC>\n";
    return qrc;
}

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: artgen <resource folder>\n");
        return 2;
    }
    const QDir dir(QString::fromLocal8Bit(argv[1]));
    bool ok = true;
    for (const ArtRow& row : kArtwork)
        ok &= Write(dir, FileName(row), Make(row));
    ok &= Write(dir, "panel.qrc", ResourceList());
    return ok ? 0 : 1;
}
