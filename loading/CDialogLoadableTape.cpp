#include "loading/CDialogLoadableTape.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <vector>

#include "loading/CExtFlatEdit.h"
#include "platform/ControlId.h"
#include "platform/DialogUnits.h"
#include "platform/MessageBox.h"
#include "platform/ModalSeam.h"
#include "res/resource.h"

namespace {

// A control's place in dialog units.
struct Place {
    QWidget* w;
    QRect du;
};

// How much wider and taller than a dialog unit of this font a unit must be
// for every text to fit its place. The template was drawn for a narrower
// font than most here; the whole dialog grows alike so nothing overlaps.
QSizeF Scale(const std::vector<Place>& places, const DialogUnits& units)
{
    const double bx = units.UnitX();
    const double by = units.UnitY();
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
        SetControlId(*w, id);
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

    // The stretched base units keep their fractions: made whole they would
    // grow the dialog by up to a character beyond what its texts need, or
    // cut a text short. Each number of a place still rounds on its own, and a
    // length that holds its text in units holds it in pixels too.
    const DialogUnits fontUnits(fontMetrics());
    const DialogUnits units = fontUnits.Scaled(Scale(places, fontUnits));
    for (const Place& p : places)
        p.w->setGeometry(units.Rect(p.du.x(), p.du.y(), p.du.width(), p.du.height()));
    setFixedSize(units.Size(196, 170));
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
    const LoadableTape::Entries defaults;
    m_chkIndirect->setChecked(defaults.nIndirect != 0);
    m_chkPage->setChecked(defaults.nPage != 0);
    m_editInitial->setText(QString::fromStdString(defaults.strInitial));
    m_editFinal->setText(QString::fromStdString(defaults.strFinal));
    m_editG->setText(QString::fromStdString(defaults.strG));
    // The choices clear each other: checking one is enough.
    QRadioButton* choice = defaults.nBranch ? m_radBranch : defaults.nHalt ? m_radHalt : m_radCode;
    choice->setChecked(true);
    m_editCode->setText(QString::fromStdString(defaults.strCode));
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
    m_entries.strInitial = m_editInitial->text().toStdString();
    m_entries.strFinal = m_editFinal->text().toStdString();
    m_entries.strG = m_editG->text().toStdString();
    m_entries.strCode = m_editCode->text().toStdString();
    m_entries.nBranch = m_radBranch->isChecked() ? 1 : 0;
    m_entries.nHalt = m_radHalt->isChecked() ? 1 : 0;
    m_entries.nIndirect = m_chkIndirect->isChecked() ? 1 : 0;
    m_entries.nPage = m_chkPage->isChecked() ? 1 : 0;
}
