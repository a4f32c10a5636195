#include "loading/CDialogLoadableTape.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <vector>

#include "loading/CExtFlatEdit.h"
#include "platform/MessageBox.h"
#include "platform/ModalSeam.h"
#include "res/resource.h"

namespace {

// A control's place in dialog units: a quarter of the font's average
// character width across, an eighth of its height down.
struct Place {
    QWidget* w;
    QRect du;
};

// How much wider and taller than a dialog unit of this font a unit must be
// for every text to fit its place. The template was drawn for a narrower
// font than most here; the whole dialog grows alike so nothing overlaps.
QSizeF Scale(const std::vector<Place>& places, double bx, double by)
{
    QSizeF scale(1.0, 1.0);
    for (const Place& p : places) {
        if (qobject_cast<QLineEdit*>(p.w) || qobject_cast<QGroupBox*>(p.w) || qobject_cast<QPushButton*>(p.w))
            continue;
        const QSize need = p.w->sizeHint();
        scale.setWidth(qMax(scale.width(), need.width() / (p.du.width() * bx)));
        scale.setHeight(qMax(scale.height(), need.height() / (p.du.height() * by)));
    }
    return scale;
}

} // namespace

CDialogLoadableTape::CDialogLoadableTape() : QDialog(nullptr)
{
    setObjectName(QStringLiteral("CDialogLoadableTape"));
    setWindowTitle(QStringLiteral("LOADABLE TAPE"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setSizeGripEnabled(false);
    setModal(true);
    std::vector<Place> places;
    auto place = [&](QWidget* w, int id, const char* name, int x, int y, int cx, int cy) {
        w->setObjectName(QLatin1String(name));
        w->setProperty("zintalId", id);
        places.push_back({w, QRect(x, y, cx, cy)});
    };
    auto label = [&](const char* text) {
        auto* l = new QLabel(QLatin1String(text), this);
        l->setTextFormat(Qt::PlainText);
        l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        return l;
    };
    auto edit = [&] { return new CExtFlatEdit(this); };
    // The three choices are one group: checking one clears the others. They
    // are reached by the mouse, not by Tab.
    auto radio = [&](const char* text) {
        auto* b = new QRadioButton(QLatin1String(text), this);
        b->setFocusPolicy(Qt::ClickFocus);
        return b;
    };
    auto check = [&](const char* text) { return new QCheckBox(QLatin1String(text), this); };

    m_btnSave = new QPushButton(QStringLiteral("Save..."), this);
    place(m_btnSave, IDOK, "btnSave", 76, 149, 50, 14);
    m_btnCancel = new QPushButton(QStringLiteral("CANCEL"), this);
    place(m_btnCancel, IDCANCEL, "btnCancel", 139, 149, 50, 14);
    m_editInitial = edit();
    place(m_editInitial, IDC_INITIAL, "editInitial", 42, 20, 40, 14);
    m_editFinal = edit();
    place(m_editFinal, IDC_FINAL, "editFinal", 134, 20, 40, 14);
    m_lblAddress = label("ADDRESS");
    place(m_lblAddress, IDC_LABEL_ADDRESS, "lblAddress", 7, 7, 32, 8);
    m_lblInitial = label("INITIAL\n (HEX)");
    place(m_lblInitial, IDC_LABEL_INITIAL, "lblInitial", 7, 20, 32, 20);
    m_lblFinal = label("FINAL\n (HEX)");
    place(m_lblFinal, IDC_LABEL_FINAL, "lblFinal", 105, 20, 24, 20);
    m_radBranch = radio(" B / (Branch)");
    place(m_radBranch, IDC_BRANCH, "radBranch", 19, 56, 56, 10);
    m_radHalt = radio(" QSS / (Halt)");
    place(m_radHalt, IDC_HALT, "radHalt", 19, 104, 56, 10);
    m_radCode = radio(" Code (HEX)");
    place(m_radCode, IDC_CODE, "radCode", 19, 121, 55, 10);
    m_editG = edit();
    place(m_editG, IDC_G, "editG", 134, 81, 40, 14);
    m_lblG = label("G (HEX) :");
    place(m_lblG, IDC_LABEL_G, "lblG", 99, 84, 30, 8);
    m_editCode = edit();
    place(m_editCode, IDC_CODE_VALUE, "editCode", 78, 118, 40, 14);
    m_chkIndirect = check("Q (Indirect)");
    place(m_chkIndirect, IDC_INDIRECT, "chkIndirect", 39, 68, 53, 10);
    m_chkPage = check("P (Page)");
    place(m_chkPage, IDC_PAGE, "chkPage", 39, 84, 43, 10);
    m_grpExecution = new QGroupBox(QStringLiteral("Execution code after load"), this);
    place(m_grpExecution, IDC_EXECUTION_GROUP, "grpExecution", 7, 42, 182, 100);
    // The frame lies around the choices, not over them: beneath them it
    // takes none of their clicks.
    m_grpExecution->lower();

    // Enter presses the button that has the focus, as in any dialog, and
    // "Save..." from everywhere else.
    m_btnSave->setDefault(true);
    m_btnSave->setAutoDefault(true);
    m_btnCancel->setAutoDefault(true);
    connect(m_btnSave, &QPushButton::clicked, this, &CDialogLoadableTape::accept);
    connect(m_btnCancel, &QPushButton::clicked, this, &QDialog::reject);

    const QFontMetrics fm = fontMetrics();
    const QSizeF scale = Scale(places, fm.averageCharWidth() / 4.0, fm.height() / 8.0);
    const double bx = scale.width() * fm.averageCharWidth() / 4.0;
    const double by = scale.height() * fm.height() / 8.0;
    auto px = [](double v) { return qRound(v); };
    for (const Place& p : places)
        p.w->setGeometry(px(p.du.x() * bx), px(p.du.y() * by), px(p.du.width() * bx), px(p.du.height() * by));
    setFixedSize(px(196 * bx), px(170 * by));
}

int CDialogLoadableTape::DoModal()
{
    OnInitDialog();
    if (RunModal(*this) != QDialog::Accepted)
        return IDCANCEL;
    // "Save..." has taken the results already; an answer given in advance
    // stands for pressing it, and taking them again changes nothing.
    TakeResults();
    return IDOK;
}

void CDialogLoadableTape::OnInitDialog()
{
    m_chkIndirect->setChecked(false);
    m_chkPage->setChecked(false);
    m_editInitial->setText(QStringLiteral("0001"));
    m_editFinal->setText(QStringLiteral("0FFF"));
    m_editG->setText(QStringLiteral("05F"));
    m_radHalt->setChecked(true);
    m_editCode->setText(QStringLiteral("6F00"));
    m_btnSave->setFocus();
}

void CDialogLoadableTape::accept()
{
    OnOK();
}

void CDialogLoadableTape::OnOK()
{
    TakeResults();
    QDialog::accept();
}

void CDialogLoadableTape::TakeResults()
{
    m_strInitial = m_editInitial->text();
    m_strFinal = m_editFinal->text();
    m_strG = m_editG->text();
    m_strCode = m_editCode->text();
    m_nBranch = m_radBranch->isChecked() ? 1 : 0;
    m_nHalt = m_radHalt->isChecked() ? 1 : 0;
    m_nCode = m_radCode->isChecked() ? 1 : 0;
    m_nIndirect = m_chkIndirect->isChecked() ? 1 : 0;
    m_nPage = m_chkPage->isChecked() ? 1 : 0;
}

LoadableTape::Entries CDialogLoadableTape::Entries() const
{
    LoadableTape::Entries e;
    e.strInitial = m_strInitial.toStdString();
    e.strFinal = m_strFinal.toStdString();
    e.strG = m_strG.toStdString();
    e.strCode = m_strCode.toStdString();
    e.nBranch = m_nBranch;
    e.nHalt = m_nHalt;
    e.nCode = m_nCode;
    e.nIndirect = m_nIndirect;
    e.nPage = m_nPage;
    return e;
}
