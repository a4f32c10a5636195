#pragma once
// "LOADABLE TAPE": the range of memory to punch (INITIAL and FINAL, in
// hexadecimal) and what the machine does once the tape has loaded: a branch
// B to G with the options Q (indirect) and P (page), the halt QSS, or a code
// word of its own. The dialog judges nothing: "Save..." copies the four
// entry texts as typed and the check states into its result, and Make
// Loadable Tape reads and checks them.
//
// Each time it opens it shows the defaults of LoadableTape::Entries,
// whatever the same object showed before. The result keeps the values of
// the last "Save..." until the object goes.
#include <QDialog>

#include "loading/LoadableTape.h"

class CExtFlatEdit;
class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

class CDialogLoadableTape : public QDialog {
    Q_OBJECT
public:
    CDialogLoadableTape();

    // Opens the dialog with its defaults; IDOK when it ended with
    // "Save..." (or Enter), IDCANCEL for "CANCEL" (also Enter while it has
    // the focus), Escape or the close box.
    int DoModal();

    // The result, as the tape maker takes it.
    const LoadableTape::Entries& Entries() const { return m_entries; }

    // The controls, in the order they are made, which is also the tab
    // order. Each carries its control id (ControlId.h).
    QLabel* m_lblAddress;
    QLabel* m_lblInitial;
    CExtFlatEdit* m_editInitial;
    QLabel* m_lblFinal;
    CExtFlatEdit* m_editFinal;
    QGroupBox* m_grpExecution;
    QRadioButton* m_radBranch;
    QCheckBox* m_chkIndirect;
    QCheckBox* m_chkPage;
    QLabel* m_lblG;
    CExtFlatEdit* m_editG;
    QRadioButton* m_radHalt;
    QRadioButton* m_radCode;
    CExtFlatEdit* m_editCode;
    QPushButton* m_btnSave;
    QPushButton* m_btnCancel;

    void accept() override;

protected:
    void OnInitDialog();
    void OnOK();

private:
    void TakeResults();

    LoadableTape::Entries m_entries;
};
