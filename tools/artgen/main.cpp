// Writes the panel's pictures, sounds and cursors into the resource folder
// given on the command line, each file named after its resource number.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <cstdio>

#include "Clicks.h"
#include "PanelArt.h"
#include "SmallArt.h"
#include "res/resource.h"

namespace {

bool SaveImage(const QDir& dir, int id, const QImage& img)
{
    const QString path = dir.filePath(QString::number(id) + ".png");
    if (!img.save(path, "PNG")) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

// A cursor keeps its hot spot in the picture's text, where the program's
// resource loader reads it back.
bool SaveCursor(const QDir& dir, int id, QImage img, int hotX, int hotY)
{
    img.setText("HotSpot", QString("%1,%2").arg(hotX).arg(hotY));
    return SaveImage(dir, id, img);
}

bool SaveWave(const QDir& dir, int id, const QByteArray& wave)
{
    QFile f(dir.filePath(QString::number(id) + ".wav"));
    if (!f.open(QIODevice::WriteOnly) || f.write(wave) != wave.size()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(f.fileName()));
        return false;
    }
    return true;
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
    bool ok = SaveImage(dir, IDB_PANEL, PanelArt::Panel());
    ok &= SaveImage(dir, IDB_BUTTON_BEIGE_RING, SmallArt::ButtonFace(QColor(240, 190, 145), Qt::black, true));
    ok &= SaveImage(dir, IDB_KNOB_EC, SmallArt::Knob(4));
    ok &= SaveImage(dir, IDB_KNOB_AC, SmallArt::Knob(3));
    ok &= SaveImage(dir, IDB_KNOB_MB, SmallArt::Knob(2));
    ok &= SaveImage(dir, IDB_KNOB_MA, SmallArt::Knob(1));
    ok &= SaveImage(dir, IDB_KNOB_PC, SmallArt::Knob(0));
    ok &= SaveImage(dir, IDB_LAMP_RED, SmallArt::Lamp(QColor(255, 0, 0)));
    ok &= SaveImage(dir, IDB_LAMP_ORANGE, SmallArt::Lamp(QColor(255, 128, 64)));
    ok &= SaveImage(dir, IDB_LAMP_OFF, SmallArt::LampOff());
    ok &= SaveImage(dir, IDB_LAMP_BLUE, SmallArt::Lamp(QColor(0, 128, 255)));
    ok &= SaveImage(dir, IDB_BUTTON_WHITE, SmallArt::ButtonFace(QColor(240, 248, 255), QColor(192, 192, 192), false));
    ok &= SaveImage(dir, IDB_BUTTON_WHITE_RING, SmallArt::ButtonFace(QColor(240, 248, 255), Qt::black, true));
    ok &= SaveImage(dir, IDB_BUTTON_BEIGE, SmallArt::ButtonFace(QColor(240, 190, 145), QColor(128, 128, 128), false));
    ok &= SaveImage(dir, IDB_KEY_HORIZONTAL, SmallArt::Key(false));
    ok &= SaveImage(dir, IDB_KEY_VERTICAL, SmallArt::Key(true));
    ok &= SaveCursor(dir, IDC_KNOB_LEFT, SmallArt::TurnCursor(true), 8, 9);
    ok &= SaveCursor(dir, IDC_KNOB_RIGHT, SmallArt::TurnCursor(false), 13, 8);
    ok &= SaveWave(dir, IDR_WAVE_KEY, Clicks::KeyClick());
    ok &= SaveWave(dir, IDR_WAVE_ON, Clicks::OnClick());
    ok &= SaveWave(dir, IDR_WAVE_OFF, Clicks::OffClick());
    return ok ? 0 : 1;
}
