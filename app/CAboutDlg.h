#pragma once
// The About box: the application icon, "Zintal Version 0.01a" and an OK
// button, in a fixed-size box laid out in dialog units of its font.
#include <QDialog>

class QLabel;
class QPushButton;

class CAboutDlg : public QDialog {
    Q_OBJECT
public:
    explicit CAboutDlg(QWidget* parent = nullptr);

    QLabel* m_pIcon;
    QLabel* m_pVersion;
    QPushButton* m_btnOK;
};
