#include "platform/Resources.h"

#include <QBitmap>
#include <QFile>
#include <QPainter>
#include <QPixmap>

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
