#include "platform/Resources.h"

#include <QBitmap>
#include <QFile>
#include <QPainter>
#include <QPixmap>

#include "platform/MessageBox.h"
#include "platform/WaveImage.h"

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

static QString PathOf(int id, ArtKind kind)
{
    RegisterPanelResources();
    return QStringLiteral(":/res/%1.%2").arg(id).arg(QLatin1String(ArtExtension(kind)));
}

QImage Resources::LoadBitmap(int id)
{
    QImage img(PathOf(id, ArtKind::Bitmap));
    if (img.isNull())
        return img;
    return img.convertToFormat(QImage::Format_RGB32);
}

QByteArray Resources::LoadWave(int id)
{
    QFile f(PathOf(id, ArtKind::Wave));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

QCursor Resources::LoadCursor(int id)
{
    const QImage img = QImage(PathOf(id, ArtKind::Cursor)).convertToFormat(QImage::Format_ARGB32);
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

// The panel's drawing trusts the table's sizes and loads nothing it
// checks: the view sizes its surface from the panel picture and copies every
// lamp, button, knob and key into it unchecked. A missing panel picture
// would leave a surface of the margins alone, which those copies overrun; so
// the program refuses to start without complete artwork, and the drawing
// only ever sees what the table promises.
QStringList Resources::Problems(std::span<const ArtRow> rows)
{
    QStringList problems;
    for (const ArtRow& row : rows) {
        if (row.kind == ArtKind::Wave) {
            const QByteArray image = LoadWave(row.id);
            WaveImage w;
            if (image.isEmpty())
                problems << QStringLiteral("sound %1: missing").arg(row.id);
            else if (!w.Parse(reinterpret_cast<const BYTE*>(image.constData()),
                              static_cast<std::size_t>(image.size())) ||
                     w.nFrames == 0)
                problems << QStringLiteral("sound %1: not a PCM WAVE sound").arg(row.id);
            continue;
        }
        // A cursor is read from its picture, which must be there itself:
        // LoadCursor would quietly stand the arrow in for it.
        const QImage img(PathOf(row.id, row.kind));
        const QString what = row.kind == ArtKind::Bitmap ? QStringLiteral("bitmap") : QStringLiteral("cursor");
        if (img.isNull())
            problems << QStringLiteral("%1 %2: missing").arg(what).arg(row.id);
        else if (img.size() != QSize(row.width, row.height))
            problems << QStringLiteral("%1 %2: %3 x %4 pixels, not %5 x %6")
                            .arg(what).arg(row.id)
                            .arg(img.width()).arg(img.height())
                            .arg(row.width).arg(row.height);
    }
    return problems;
}

bool Resources::CheckAll(std::span<const ArtRow> rows)
{
    const QStringList problems = Problems(rows);
    if (problems.isEmpty())
        return true;
    AfxMessageBox(QStringLiteral("Zintal cannot start: its built-in resources are incomplete.\n\n") +
                      problems.join(QLatin1Char('\n')),
                  MB_OK | MB_ICONSTOP);
    return false;
}
