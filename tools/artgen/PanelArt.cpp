#include "PanelArt.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <stdexcept>

#include "PixelFont.h"
#include "Raster.h"
#include "SmallArt.h"

namespace {

const QColor kBlack(0, 0, 0);
const QColor kWhite(255, 255, 255);
const QColor kRed(255, 0, 0);
const QColor kGrey(128, 128, 128);

// Panel x of the middle of column c of the lamp and switch grid.
int ColumnCentre(int c) { return 46 + 28 * c + 11; }

void Label(QImage& img, int column, int y, const QString& text)
{
    PixelFont::DrawTextCentred(img, ColumnCentre(column), y, text, kWhite);
}

// A label in a bracket: the text in the middle of a rule from x0 to x1 at
// the text's mid-height, with ends turned down to row yTickEnd.
void BracketLabel(QImage& img, int x0, int x1, int y, int yTickEnd, const QString& text)
{
    const int w = PixelFont::TextWidth(text);
    const int tx = (x0 + x1 + 1) / 2 - w / 2;
    PixelFont::DrawText(img, tx, y, text, kWhite);
    const int ruleY = y + PixelFont::kHeight / 2;
    Raster::FillRect(img, x0, ruleY, tx - 4, ruleY, kWhite);
    Raster::FillRect(img, tx + w + 3, ruleY, x1, ruleY, kWhite);
    Raster::FillRect(img, x0, ruleY, x0, yTickEnd, kWhite);
    Raster::FillRect(img, x1, ruleY, x1, yTickEnd, kWhite);
}

void Blit(QImage& dst, int x, int y, const QImage& src)
{
    QPainter p(&dst);
    p.drawImage(x, y, src);
}

// The machine's name, from Liberation Sans Bold, stretched to fill exactly
// the pixels (x0, y0)-(x1, y1) and drawn without smoothing.
void Name(QImage& img, int x0, int y0, int x1, int y1)
{
    QFont font("Liberation Sans");
    font.setBold(true);
    font.setPixelSize(100);
    if (!QFontInfo(font).family().startsWith("Liberation"))
        throw std::runtime_error("Liberation Sans is not installed");
    QPainterPath path;
    path.addText(0, 0, font, "Zintal");
    const QRectF b = path.boundingRect();
    QTransform t;
    t.translate(x0, y0);
    t.scale((x1 - x0 + 1) / b.width(), (y1 - y0 + 1) / b.height());
    t.translate(-b.left(), -b.top());
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(Qt::NoPen);
    p.setBrush(kWhite);
    p.drawPath(t.map(path));
}

}  // namespace

namespace PanelArt {

QImage Panel()
{
    QImage img(815, 419, QImage::Format_RGB888);
    img.fill(kBlack);

    // Upper panel: black with a white rounded outline.
    Raster::OutlineRoundRect(img, 28, 18, 784, 217, 12, kWhite);
    const char* states[] = {"FET", "IND", "EX1", "EX2", "MAN", "INT", "DSC"};
    for (int i = 0; i < 7; ++i)
        Label(img, 18 + i, 54, states[i]);
    BracketLabel(img, 49, 176, 99, 107, "OP");
    const struct { int column; const char* text; } status[] = {
        {5, "I"}, {6, "M"}, {8, "CAR"}, {9, "IM"}, {11, "MPE"}, {12, "ADE"}, {13, "TRP"}, {14, "IOI"}};
    for (const auto& s : status)
        Label(img, s.column, 99, s.text);
    Label(img, 18, 101, "MP1");
    Label(img, 19, 101, "MP0");
    BracketLabel(img, 48, 487, 147, 155, "DATA DISPLAY");
    const int groups[4][2] = {{52, 148}, {163, 258}, {276, 370}, {388, 483}};
    for (const auto& g : groups)
        Raster::FillRect(img, g[0], 158, g[1], 158, kWhite);
    Label(img, 18, 149, "RUN");

    // The knob with its five positions: a label and a dot for each.
    Blit(img, 662, 150, SmallArt::Knob(0));
    const struct { int x, y; const char* text; } knobLabels[] = {
        {644, 154, "PC"}, {658, 139, "MA"}, {680, 133, "MB"}, {702, 139, "AC"}, {715, 153, "EC"}};
    for (const auto& k : knobLabels)
        PixelFont::DrawText(img, k.x, k.y, k.text, kWhite);
    for (int pos = 0; pos < 5; ++pos) {
        const double a = (pos - 2) * 33.0 * M_PI / 180.0;
        const int dx = static_cast<int>(std::lround(684.5 + 29 * std::sin(a) - 0.5));
        const int dy = static_cast<int>(std::lround(172.5 - 29 * std::cos(a) - 0.5));
        Raster::FillRect(img, dx, dy, dx + 1, dy + 1, kWhite);
    }

    // The red band with the name and a stripe.
    Raster::FillRect(img, 1, 237, 813, 269, kRed);
    Name(img, 116, 244, 209, 260);
    Raster::FillRect(img, 230, 251, 646, 255, kWhite);

    // The white lower area with the black switch panel.
    Raster::FillRect(img, 1, 270, 813, 417, kWhite);
    Raster::FillRoundRect(img, 28, 277, 784, 357, 10, kBlack);
    BracketLabel(img, 49, 486, 285, 294, "DATA SW");
    const char* buttons[] = {"ICSP", "SFSP", "RDM", "WRM", "STOP", "GRES", "SETPC", "START"};
    for (int i = 0; i < 8; ++i)
        Label(img, 18 + i, 285, buttons[i]);
    // Where the switch and button faces go.
    for (int c = 0; c < 26; ++c) {
        if (c == 16 || c == 17)
            continue;
        QImage ring(21, 21, QImage::Format_RGB888);
        ring.fill(kBlack);
        Raster::OutlineDisc(ring, 10, 10, 10.5, kGrey);
        Blit(img, 47 + 28 * c, 328, ring);
    }
    Blit(img, 46, 368, SmallArt::Key(true));
    Blit(img, 735, 368, SmallArt::Key(false));
    return img;
}

}  // namespace PanelArt
