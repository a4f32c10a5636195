/*
 * Checks that RunModal, while a ModalSeam is active, returns the queued result, hands each dialog
 * to m_inspect, and records every title in order. Once the queue is empty it answers Accepted.
 */
#include "platform/ModalSeam.h"

#include <QDialog>
#include <gtest/gtest.h>

TEST(ModalSeam, AnswersDialogsInAdvanceAndShowsThemToTheTest)
{
    ModalSeam seam{QDialog::Rejected};
    QString seenTitle;
    seam.m_inspect = [&](QDialog& d) { seenTitle = d.windowTitle(); };
    QDialog a;
    a.setWindowTitle(QStringLiteral("Make Loadable Tape"));
    EXPECT_EQ(RunModal(a), QDialog::Rejected);
    EXPECT_EQ(seenTitle, QStringLiteral("Make Loadable Tape"));
    QDialog b;
    b.setWindowTitle(QStringLiteral("About Zintal"));
    EXPECT_EQ(RunModal(b), QDialog::Accepted);
    EXPECT_EQ(seam.m_titles, (std::vector<QString>{QStringLiteral("Make Loadable Tape"), QStringLiteral("About Zintal")}));
}
