// The file dialogs keep nothing from one use to the next, and write their
// state nowhere: not to the user's settings, not to a folder left behind.
#include <QFileDialog>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "platform/FileDialog.h"

namespace {

TEST(FileDialogState, NothingIsKeptOrWritten)
{
    KeepNoFileDialogState();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    {
        std::unique_ptr<QFileDialog> d = MakeFileDialog(FileDialogMode::Save, QStringLiteral("Tape file (ptp)|*.ptp||"),
                                                        QStringLiteral("Save"));
        d->setHistory({dir.path()});
        d->setDirectory(dir.path());
        d->resize(777, 555);
        // Qt's dialog records its state when it is accepted and when it ends.
        d->selectFile(dir.filePath(QStringLiteral("x.ptp")));
        static_cast<QDialog*>(d.get())->accept();
    }
    std::unique_ptr<QFileDialog> next = MakeFileDialog(FileDialogMode::Open, QString(), QStringLiteral("Open"));
    EXPECT_FALSE(next->history().contains(dir.path()));

    QSettings settings(QSettings::UserScope, QStringLiteral("QtProject"));
    EXPECT_TRUE(settings.allKeys().isEmpty()) << settings.allKeys().join(QLatin1Char(' ')).toStdString();
    EXPECT_TRUE(settings.fileName().startsWith(QStringLiteral("/dev/null/"))) << settings.fileName().toStdString();
    EXPECT_FALSE(QFileInfo::exists(settings.fileName()));
    settings.setValue(QStringLiteral("probe"), 1);
    settings.sync();
    EXPECT_EQ(settings.status(), QSettings::AccessError);
}

}  // namespace
