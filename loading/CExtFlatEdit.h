#pragma once
// An entry field whose sunken border is replaced by a flat one-pixel frame in
// the theme's colours, drawn over the edit's own background, so the fields
// of the loadable-tape dialog follow the installed theme.
#include <QLineEdit>

class CExtFlatEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit CExtFlatEdit(QWidget* parent = nullptr);

    // The colour the frame is drawn in.
    QColor BorderColour() const;

protected:
    void paintEvent(QPaintEvent* event) override;
};
