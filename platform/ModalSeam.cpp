#include "platform/ModalSeam.h"

#include <QDialog>

namespace {
ModalSeam* g_pSeam = nullptr;
}

int RunModal(QDialog& dialog)
{
    ModalSeam* seam = ModalSeam::Active();
    if (!seam)
        return dialog.exec();
    seam->m_titles.push_back(dialog.windowTitle());
    if (seam->m_inspect)
        seam->m_inspect(dialog);
    if (seam->m_results.empty())
        return QDialog::Accepted;
    const int result = seam->m_results.front();
    seam->m_results.pop_front();
    return result;
}

ModalSeam::ModalSeam(std::initializer_list<int> results) : m_results(results), m_pPrevious(g_pSeam)
{
    g_pSeam = this;
}

ModalSeam::~ModalSeam() { g_pSeam = m_pPrevious; }

ModalSeam* ModalSeam::Active() { return g_pSeam; }
