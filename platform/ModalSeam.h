#pragma once
// Every modal dialog of the program runs through RunModal, so that a test
// can answer it in advance instead of waiting on a real modal window.
#include <QString>
#include <deque>
#include <functional>
#include <vector>

#include "platform/ScopedSeam.h"

class QDialog;

// Runs the dialog modally and returns its result (QDialog::Accepted or
// Rejected, or what done() was given).
int RunModal(QDialog& dialog);

// Test seam: while one exists no dialog is shown. Each dialog is shown to
// m_inspect (if set) as it would open, recorded by its window title, and
// ends with the next queued result (Accepted when none is left).
class ModalSeam : public ScopedSeam<ModalSeam> {
public:
    explicit ModalSeam(std::initializer_list<int> results = {}) : m_results(results) {}

    std::deque<int> m_results;
    std::vector<QString> m_titles;
    std::function<void(QDialog&)> m_inspect;
};
