#include "loading/CExtFlatEdit.h"

#include <QPainter>

CExtFlatEdit::CExtFlatEdit(QWidget* parent) : QLineEdit(parent)
{
    // The style draws no frame of its own; the frame below takes its place,
    // so the text keeps a pixel of room on every side.
    setFrame(false);
    setTextMargins(2, 1, 2, 1);
}

QColor CExtFlatEdit::BorderColour() const
{
    return palette().color(hasFocus() ? QPalette::Highlight : QPalette::Mid);
}

void CExtFlatEdit::paintEvent(QPaintEvent* event)
{
    QLineEdit::paintEvent(event);
    QPainter p(this);
    const QRect r = rect().adjusted(0, 0, -1, -1);
    // The band a sunken frame would take gets the edit's background first.
    p.setPen(palette().color(QPalette::Base));
    p.drawRect(r.adjusted(1, 1, -1, -1));
    p.setPen(BorderColour());
    p.drawRect(r);
}
