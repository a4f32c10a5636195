#pragma once
// The program's resources by number (res/resource.h): pictures, WAVE sounds
// and cursors, one for each row of the artwork table (res/Artwork.h),
// embedded with Qt's resource system as ":/res/<number>.png" and
// ":/res/<number>.wav". A cursor's picture holds black, white and clear
// pixels and carries its hot spot in its text, "HotSpot" = "x,y".
#include <QByteArray>
#include <QCursor>
#include <QIcon>
#include <QImage>
#include <QStringList>
#include <functional>
#include <span>

#include "res/Artwork.h"

class QPainter;

class Resources {
public:
    // The picture in 32-bit RGB, the format the panel copies without
    // conversion; a null image when there is no such resource.
    static QImage LoadBitmap(int id);
    // The complete RIFF WAVE image; empty when there is no such resource.
    static QByteArray LoadWave(int id);
    // A one-bit cursor with its hot spot; the arrow when there is no such
    // resource.
    static QCursor LoadCursor(int id);
    // An icon drawn in code, in logical pixels of the given size, at single
    // and double density so it stays sharp on a high-density screen.
    static QIcon DrawnIcon(QSize size, const std::function<void(QPainter&)>& draw);

    // One line for each row of the artwork table whose file is missing, is
    // of another size or (a sound) is not playable PCM; empty when all are
    // present.
    static QStringList Problems(std::span<const ArtRow> rows = kArtwork);
    // Run once at start-up, before anything loads artwork: false, after a
    // message box that names what is wrong, when Problems finds anything.
    static bool CheckAll(std::span<const ArtRow> rows = kArtwork);
};
