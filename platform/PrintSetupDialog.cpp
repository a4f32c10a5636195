/*
 * Builds the Print Setup dialog: a printer list, a paper list refilled from the chosen printer's
 * sizes, and orientation buttons. m_paper holds the chosen paper across refills. FillPapers
 * rebuilds the paper list whenever the printer changes and keeps m_paper selected where the new
 * list has it. TakePaperShown copies the shown entry into m_paper. Callers read PrinterName,
 * PageSize and Orientation once the dialog is accepted.
 */
#include "platform/PrintSetupDialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPrinterInfo>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// The printer drivers' paper codes run from 1 to 43.
constexpr int kLastPaperCode = 43;

// Each code goes through QPageSize::id. Codes that give Custom are skipped, and a size already
// listed is not added twice.
QList<QPageSize> KnownPapers()
{
    QList<QPageSize> papers;
    for (int code = 1; code <= kLastPaperCode; ++code) {
        const QPageSize::PageSizeId id = QPageSize::id(code);
        if (id == QPageSize::Custom)
            continue;
        const QPageSize paper(id);
        if (!papers.contains(paper))
            papers << paper;
    }
    return papers;
}

} // namespace

// m_paper starts as the layout's paper so that the first FillPapers can select it again.
PrintSetupDialog::PrintSetupDialog(const QStringList& printers, const QString& current, const QPageLayout& layout,
                                   QWidget* parent)
    : QDialog(parent), m_paper(layout.pageSize())
{
    setObjectName(QStringLiteral("PrintSetup"));
    setWindowTitle(QString::fromLatin1(kTitle));

    auto* printerBox = new QGroupBox(QStringLiteral("Printer"), this);
    auto* printerForm = new QFormLayout(printerBox);
    m_cmbPrinter = new QComboBox(printerBox);
    m_cmbPrinter->setObjectName(QStringLiteral("Printer"));
    m_cmbPrinter->addItems(printers);
    printerForm->addRow(QStringLiteral("&Name:"), m_cmbPrinter);
    m_lblNoPrinter = new QLabel(QString::fromLatin1(kNoPrinter), printerBox);
    m_lblNoPrinter->setObjectName(QStringLiteral("NoPrinter"));
    printerForm->addRow(m_lblNoPrinter);
    // With no printers the empty list is disabled and the label takes its place.
    m_cmbPrinter->setEnabled(!printers.isEmpty());
    m_lblNoPrinter->setVisible(printers.isEmpty());

    auto* paperBox = new QGroupBox(QStringLiteral("Paper"), this);
    auto* paperForm = new QFormLayout(paperBox);
    m_cmbPaper = new QComboBox(paperBox);
    m_cmbPaper->setObjectName(QStringLiteral("Paper"));
    paperForm->addRow(QStringLiteral("Si&ze:"), m_cmbPaper);

    auto* orientationBox = new QGroupBox(QStringLiteral("Orientation"), this);
    auto* orientationRow = new QHBoxLayout(orientationBox);
    m_radPortrait = new QRadioButton(QStringLiteral("P&ortrait"), orientationBox);
    m_radLandscape = new QRadioButton(QStringLiteral("L&andscape"), orientationBox);
    orientationRow->addWidget(m_radPortrait);
    orientationRow->addWidget(m_radLandscape);
    SelectOrientation(layout.orientation());

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* column = new QVBoxLayout(this);
    column->addWidget(printerBox);
    auto* row = new QHBoxLayout;
    row->addWidget(paperBox, 1);
    row->addWidget(orientationBox);
    column->addLayout(row);
    column->addWidget(buttons);
    // A set-up box of fixed size, as its controls need.
    column->setSizeConstraint(QLayout::SetFixedSize);

    // A current name that is empty or not in the list falls back to the first printer.
    if (!printers.isEmpty() && !SelectPrinter(current))
        m_cmbPrinter->setCurrentIndex(0);
    FillPapers(PrinterName());
    // These are connected only after the first fill, so selecting the starting printer above does
    // not refill the paper list a second time.
    connect(m_cmbPrinter, &QComboBox::currentTextChanged, this, [this](const QString& name) { FillPapers(name); });
    connect(m_cmbPaper, &QComboBox::currentIndexChanged, this, &PrintSetupDialog::TakePaperShown);
}

void PrintSetupDialog::FillPapers(const QString& printer)
{
    // Without the blocker, clear and addItem would fire currentIndexChanged, and TakePaperShown
    // would overwrite m_paper with the first item before the reselection below reads it.
    const QSignalBlocker block(m_cmbPaper);
    m_cmbPaper->clear();
    QList<QPageSize> papers;
    QPageSize fallback;
    if (!printer.isEmpty()) {
        const QPrinterInfo info = QPrinterInfo::printerInfo(printer);
        if (!info.isNull()) {
            papers = info.supportedPageSizes();
            fallback = info.defaultPageSize();
        }
    }
    // When the printer is unknown or reports no sizes, the known papers stand in.
    if (papers.isEmpty())
        papers = KnownPapers();
    for (const QPageSize& paper : papers)
        m_cmbPaper->addItem(paper.name(), static_cast<int>(paper.id()));
    // Example: m_paper is A4 and the printer lacks it but its default Letter is listed, so Letter
    // is chosen; with neither listed, the first item is chosen.
    if (!SelectPaper(m_paper.id()) && !(fallback.isValid() && SelectPaper(fallback.id())))
        m_cmbPaper->setCurrentIndex(0);
    // The signals were blocked, so m_paper is brought up to date here.
    TakePaperShown();
}

void PrintSetupDialog::TakePaperShown()
{
    const int index = m_cmbPaper->currentIndex();
    // An empty list gives -1, which leaves m_paper as it was.
    if (index >= 0)
        m_paper = QPageSize(static_cast<QPageSize::PageSizeId>(m_cmbPaper->itemData(index).toInt()));
}

QString PrintSetupDialog::PrinterName() const
{
    return m_cmbPrinter->count() ? m_cmbPrinter->currentText() : QString();
}

QPageSize PrintSetupDialog::PageSize() const { return m_paper; }

QPageLayout::Orientation PrintSetupDialog::Orientation() const
{
    return m_radLandscape->isChecked() ? QPageLayout::Landscape : QPageLayout::Portrait;
}

bool PrintSetupDialog::SelectPrinter(const QString& name)
{
    const int index = m_cmbPrinter->findText(name);
    if (name.isEmpty() || index < 0)
        return false;
    m_cmbPrinter->setCurrentIndex(index);
    return true;
}

bool PrintSetupDialog::SelectPaper(QPageSize::PageSizeId id)
{
    const int index = m_cmbPaper->findData(static_cast<int>(id));
    if (index < 0)
        return false;
    m_cmbPaper->setCurrentIndex(index);
    // setCurrentIndex emits nothing when the index is already current, so m_paper is updated here
    // directly.
    TakePaperShown();
    return true;
}

// Both buttons share a parent, so Qt's auto-exclusivity unchecks the other one.
void PrintSetupDialog::SelectOrientation(QPageLayout::Orientation orientation)
{
    (orientation == QPageLayout::Landscape ? m_radLandscape : m_radPortrait)->setChecked(true);
}
