// Widget tests share one QApplication on the offscreen platform; no test may
// open a real modal window, so every modal goes through a seam answered in
// advance. The tests leave the user's own settings alone: the file dialogs
// keep nothing, as in the program, and anything else of Qt's that asks for a
// standard folder gets the test one in place of the user's.
#include <QApplication>
#include <QStandardPaths>
#include <gtest/gtest.h>

#include "platform/FileDialog.h"

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    KeepNoFileDialogState();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
