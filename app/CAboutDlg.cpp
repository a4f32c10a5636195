#include "app/CAboutDlg.h"

#include <QLabel>
#include <QPushButton>

#include "app/ToolBarImages.h"
#include "platform/DialogUnits.h"

CAboutDlg::CAboutDlg(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("AboutDlg"));
    setWindowTitle(QStringLiteral("About Zintal"));
    // A caption with the system menu and the close button alone: the
    // platform adds none of its own buttons (no minimize, no maximize).
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    setSizeGripEnabled(false);
    setModal(true);

    const QFontMetrics fm = fontMetrics();
    const DialogUnits units(fm);

    m_pIcon = new QLabel(this);
    m_pIcon->setObjectName(QStringLiteral("AboutIcon"));
    const QRect iconRect = units.Rect(11, 17, 20, 20);
    const int side = std::max(32, std::min(iconRect.width(), iconRect.height()));
    m_pIcon->setGeometry(iconRect.x(), iconRect.y(), side, side);
    m_pIcon->setPixmap(ApplicationIcon().pixmap(side, side));

    m_pVersion = new QLabel(QStringLiteral("Zintal Version 0.01a"), this);
    m_pVersion->setObjectName(QStringLiteral("AboutVersion"));
    m_pVersion->setTextFormat(Qt::PlainText);
    // A static text draws from the top of its box. The box is a little
    // taller than its eight units so that no descender is cut.
    m_pVersion->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_pVersion->setGeometry(units.Rect(40, 10, 119, 8).adjusted(0, 0, 0, fm.height() / 2));

    m_btnOK = new QPushButton(QStringLiteral("OK"), this);
    m_btnOK->setObjectName(QStringLiteral("AboutOK"));
    m_btnOK->setGeometry(units.Rect(178, 7, 50, 16));
    m_btnOK->setDefault(true);
    m_btnOK->setFocus();
    connect(m_btnOK, &QPushButton::clicked, this, &QDialog::accept);

    setFixedSize(units.Size(235, 55));
}
