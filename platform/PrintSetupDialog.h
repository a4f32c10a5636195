#pragma once
// Print Setup: chooses the printer, its paper and the orientation, and
// prints nothing. With no printer installed it says that printing goes to a
// PDF file and chooses the paper and orientation of that file.
#include <QDialog>
#include <QPageLayout>
#include <QPageSize>
#include <QStringList>

class QComboBox;
class QLabel;
class QRadioButton;

class PrintSetupDialog : public QDialog {
    Q_OBJECT
public:
    // printers: the installed printers' names, current the one in use
    // (empty for the first); layout the paper and orientation in use.
    PrintSetupDialog(const QStringList& printers, const QString& current, const QPageLayout& layout,
                     QWidget* parent = nullptr);

    static constexpr const char* kTitle = "Print Setup";
    static constexpr const char* kNoPrinter = "No printer is installed. Printing goes to a PDF file.";

    // The chosen printer; empty when there is none to choose.
    QString PrinterName() const;
    QPageSize PageSize() const;
    QPageLayout::Orientation Orientation() const;

    // Chooses as the user would; false when the list does not hold it.
    bool SelectPrinter(const QString& name);
    bool SelectPaper(QPageSize::PageSizeId id);
    void SelectOrientation(QPageLayout::Orientation orientation);

    QComboBox* m_cmbPrinter = nullptr;
    QComboBox* m_cmbPaper = nullptr;
    QRadioButton* m_radPortrait = nullptr;
    QRadioButton* m_radLandscape = nullptr;
    QLabel* m_lblNoPrinter = nullptr;

private:
    // The papers the printer offers, or those the printout knows when it
    // offers none; the present paper stays chosen where it can.
    void FillPapers(const QString& printer);
    // The paper the list shows becomes the choice, kept across a change of
    // printer where the new one offers it too.
    void TakePaperShown();

    QPageSize m_paper;
};
