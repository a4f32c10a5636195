/*
 * Runs the dialog for real, or, while a ModalSeam is active, records and inspects it and returns a
 * queued result.
 */
#include "platform/ModalSeam.h"

#include <QDialog>

int RunModal(QDialog& dialog)
{
    ModalSeam* seam = ModalSeam::Active();
    if (!seam)
        return dialog.exec();
    seam->m_titles.push_back(dialog.windowTitle());
    if (seam->m_inspect)
        seam->m_inspect(dialog);
    return NextAnswer(seam->m_results).value_or(QDialog::Accepted);
}
