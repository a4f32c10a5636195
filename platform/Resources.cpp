#include "platform/Resources.h"

#include <QBitmap>
#include <QFile>
#include <QPainter>
#include <QPixmap>

#include "platform/MessageBox.h"
#include "platform/WaveImage.h"
#include "res/resource.h"

// The resources live in a static library, where nothing else would pull
// their object file into the program; registering them here does.
static void RegisterPanelResources()
{
    static const bool registered = [] {
        Q_INIT_RESOURCE(panel);
        return true;
    }();
    (void)registered;
}

static QString PathOf(int id, const char* kind)
{
    RegisterPanelResources();
    return QStringLiteral(":/res/%1.%2").arg(id).arg(QLatin1String(kind));
}

QImage Resources::LoadBitmap(int id)
{
    QImage img(PathOf(id, "png"));
    if (img.isNull())
        return img;
    return img.convertToFormat(QImage::Format_RGB32);
}

QByteArray Resources::LoadWave(int id)
{
    QFile f(PathOf(id, "wav"));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

QCursor Resources::LoadCursor(int id)
{
    const QImage img = QImage(PathOf(id, "png")).convertToFormat(QImage::Format_ARGB32);
    if (img.isNull())
        return QCursor(Qt::ArrowCursor);
    // Bitmap and mask in the classic one-bit form: black where the bitmap is
    // set, white where only the mask is, clear where neither is.
    QImage bits(img.size(), QImage::Format_Mono);
    QImage mask(img.size(), QImage::Format_Mono);
    bits.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
    mask.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const QRgb p = img.pixel(x, y);
            const bool opaque = qAlpha(p) >= 128;
            bits.setPixel(x, y, opaque && qGray(p) < 128 ? 1 : 0);
            mask.setPixel(x, y, opaque ? 1 : 0);
        }
    int hotX = -1, hotY = -1;
    const QStringList hot = img.text(QStringLiteral("HotSpot")).split(QLatin1Char(','));
    if (hot.size() == 2) {
        hotX = hot[0].toInt();
        hotY = hot[1].toInt();
    }
    return QCursor(QBitmap::fromImage(bits), QBitmap::fromImage(mask), hotX, hotY);
}

QIcon Resources::DrawnIcon(QSize size, const std::function<void(QPainter&)>& draw)
{
    QIcon icon;
    for (int scale : {1, 2}) {
        QPixmap pm(size * scale);
        pm.setDevicePixelRatio(scale);
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        draw(p);
        p.end();
        icon.addPixmap(pm);
    }
    return icon;
}

// The panel's drawing trusts these sizes and loads nothing it checks: the
// view sizes its surface from the panel picture and copies every lamp,
// button, knob and key into it unchecked. A missing panel picture would
// leave a surface of the margins alone, which those copies overrun; so the
// program refuses to start without complete artwork, and the drawing only
// ever sees what this table promises.
std::span<const Resources::Need> Resources::Needed()
{
    using enum Kind;
    static const Need needs[] = {
        {Bitmap, IDB_PANEL, 815, 419},
        {Bitmap, IDB_LAMP_OFF, 21, 21},          {Bitmap, IDB_LAMP_ORANGE, 21, 21},
        {Bitmap, IDB_LAMP_RED, 21, 21},          {Bitmap, IDB_LAMP_BLUE, 21, 21},
        {Bitmap, IDB_BUTTON_BEIGE_RING, 21, 21}, {Bitmap, IDB_BUTTON_BEIGE, 21, 21},
        {Bitmap, IDB_BUTTON_WHITE_RING, 21, 21}, {Bitmap, IDB_BUTTON_WHITE, 21, 21},
        {Bitmap, IDB_KNOB_PC, 46, 46},           {Bitmap, IDB_KNOB_MA, 46, 46},
        {Bitmap, IDB_KNOB_MB, 46, 46},           {Bitmap, IDB_KNOB_AC, 46, 46},
        {Bitmap, IDB_KNOB_EC, 46, 46},
        {Bitmap, IDB_KEY_VERTICAL, 34, 34},      {Bitmap, IDB_KEY_HORIZONTAL, 34, 34},
        {Wave, IDR_WAVE_KEY},                    {Wave, IDR_WAVE_ON},
        {Wave, IDR_WAVE_OFF},
        {Cursor, IDC_KNOB_LEFT, 32, 32},         {Cursor, IDC_KNOB_RIGHT, 32, 32},
    };
    return needs;
}

QStringList Resources::Problems(std::span<const Need> needs)
{
    QStringList problems;
    for (const Need& n : needs) {
        if (n.kind == Kind::Wave) {
            const QByteArray image = LoadWave(n.id);
            WaveImage w;
            if (image.isEmpty())
                problems << QStringLiteral("sound %1: missing").arg(n.id);
            else if (!w.Parse(reinterpret_cast<const BYTE*>(image.constData()),
                              static_cast<std::size_t>(image.size())) ||
                     w.nFrames == 0)
                problems << QStringLiteral("sound %1: not a PCM WAVE sound").arg(n.id);
            continue;
        }
        // A cursor is read from its picture, which must be there itself:
        // LoadCursor would quietly stand the arrow in for it.
        const QImage img(PathOf(n.id, "png"));
        const QString what = n.kind == Kind::Bitmap ? QStringLiteral("bitmap") : QStringLiteral("cursor");
        if (img.isNull())
            problems << QStringLiteral("%1 %2: missing").arg(what).arg(n.id);
        else if (img.size() != QSize(n.width, n.height))
            problems << QStringLiteral("%1 %2: %3 x %4 pixels, not %5 x %6")
                            .arg(what).arg(n.id)
                            .arg(img.width()).arg(img.height())
                            .arg(n.width).arg(n.height);
    }
    return problems;
}

bool Resources::CheckAll(std::span<const Need> needs)
{
    const QStringList problems = Problems(needs);
    if (problems.isEmpty())
        return true;
    AfxMessageBox(QStringLiteral("Zintal cannot start: its built-in resources are incomplete.\n\n") +
                      problems.join(QLatin1Char('\n')),
                  MB_OK | MB_ICONSTOP);
    return false;
}
