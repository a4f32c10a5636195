/*
 * Tests how pipe-separated filter strings such as "Name|*.ext|...||" become Qt name filters, how a
 * default suffix is taken from one of them, the QFileDialog that MakeFileDialog builds, and the
 * seams that answer dialogs and message boxes in a test's place. RunFileDialog takes its names
 * from the active FileDialogSeam's queue and asks its overwrite question through AfxMessageBox,
 * which the active MessageBoxSeam answers and records. Each seam is declared as a local, so it
 * acts for the rest of its block.
 */
#include "platform/FileDialog.h"

#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "platform/MessageBox.h"

namespace {

// One parameterised case: the name gtest shows for it, the filter string passed in, and the Qt
// filters expected back.
struct FilterCase {
    const char* name;
    const char* filter;
    QStringList expected;
};

// Lets gtest print a failing case by its name rather than dumping the struct's bytes.
void PrintTo(const FilterCase& c, std::ostream* os) { *os << c.name; }

class FileFilters : public ::testing::TestWithParam<FilterCase> {};

TEST_P(FileFilters, BecomeQtFilters)
{
    EXPECT_EQ(QtFileFilters(QString::fromLatin1(GetParam().filter)), GetParam().expected);
}

// The pattern "*.*" comes out as "*", while a name that itself contains "(*.*)" is kept unchanged.
// Patterns joined by ';' become one space-separated list, and an empty string yields no filters.
// The lambda names each generated test after its case.
INSTANTIATE_TEST_SUITE_P(
    CommandFilters, FileFilters,
    ::testing::Values(
        FilterCase{"TapeOrText", "Tape file (ptp)|*.ptp|Text file (txt)|*.txt||",
                   {"Tape file (ptp) (*.ptp)", "Text file (txt) (*.txt)"}},
        FilterCase{"ImageOrAnyFile", "Zintal Memory Image|*.znt|Zintal Memory Image(*.*)|*.*||",
                   {"Zintal Memory Image (*.znt)", "Zintal Memory Image(*.*) (*)"}},
        FilterCase{"ImageAlone", "Zintal Memory Image (znt)|*.znt||", {"Zintal Memory Image (znt) (*.znt)"}},
        FilterCase{"TwoPatternsInOne", "Both|*.ptp;*.txt||", {"Both (*.ptp *.txt)"}},
        FilterCase{"Empty", "", {}}),
    [](const ::testing::TestParamInfo<FilterCase>& info) { return std::string(info.param.name); });

// The suffix is the first pattern's extension. A bare "*" has none, so the result is an empty
// QString, and the "(*.*)" inside the name is not read as the pattern list.
TEST(FileDialog, DefaultSuffixComesFromTheFirstPattern)
{
    EXPECT_EQ(DefaultSuffixOf(QStringLiteral("Tape file (ptp) (*.ptp)")), QStringLiteral("ptp"));
    EXPECT_EQ(DefaultSuffixOf(QStringLiteral("Both (*.ptp *.txt)")), QStringLiteral("ptp"));
    EXPECT_EQ(DefaultSuffixOf(QStringLiteral("Zintal Memory Image(*.*) (*)")), QString());
}

TEST(FileDialog, IsQtsOwnDialogWithFilterCaptionAndName)
{
    // The first filter is selected, so its pattern gives the suffix "ptp", and the initial name
    // comes back as "untitled.ptp" in the dialog's directory.
    std::unique_ptr<QFileDialog> d = MakeFileDialog(FileDialogMode::Save, QStringLiteral("Tape file (ptp)|*.ptp|Text file (txt)|*.txt||"),
                                                    QStringLiteral("Save Tape File"), QStringLiteral("untitled"));
    EXPECT_TRUE(d->testOption(QFileDialog::DontUseNativeDialog));
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Save Tape File"));
    EXPECT_EQ(d->acceptMode(), QFileDialog::AcceptSave);
    EXPECT_EQ(d->nameFilters().size(), 2);
    // The selected filter is reported by its name alone, the same text the type list shows.
    EXPECT_EQ(d->selectedNameFilter(), QStringLiteral("Tape file (ptp)"));
    EXPECT_EQ(d->defaultSuffix(), QStringLiteral("ptp"));
    ASSERT_FALSE(d->selectedFiles().isEmpty());
    EXPECT_TRUE(d->selectedFiles().front().endsWith(QStringLiteral("/untitled.ptp"))) << d->selectedFiles().front().toStdString();

    std::unique_ptr<QFileDialog> open = MakeFileDialog(FileDialogMode::OpenExisting, QStringLiteral("Zintal Memory Image|*.znt||"),
                                                       QStringLiteral("Open Zintal Memory Image"));
    EXPECT_EQ(open->acceptMode(), QFileDialog::AcceptOpen);
    EXPECT_EQ(open->fileMode(), QFileDialog::ExistingFile);
    // A null filter and caption still build a dialog. Plain Open, unlike OpenExisting, accepts any
    // name.
    EXPECT_EQ(MakeFileDialog(FileDialogMode::Open, QString(), QString())->fileMode(), QFileDialog::AnyFile);
}

TEST(FileDialog, ListsTheFileTypesByTheirOwnNamesAndSuffixFollowsTheChoice)
{
    std::unique_ptr<QFileDialog> d = MakeFileDialog(FileDialogMode::Save, QStringLiteral("Tape file (ptp)|*.ptp|Text file (txt)|*.txt||"),
                                                    QStringLiteral("Save Tape File"));
    // Found by the object name that QFileDialog's own widget gives its file-type box.
    auto* types = d->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
    ASSERT_NE(types, nullptr);
    ASSERT_EQ(types->count(), 2);
    EXPECT_EQ(types->itemText(0), QStringLiteral("Tape file (ptp)"));
    EXPECT_EQ(types->itemText(1), QStringLiteral("Text file (txt)"));

    // The user picks the second type: a name typed without extension gets "txt".
    types->setCurrentIndex(1);
    // Both activation signals are sent, as a real pick would send them, so the suffix must follow
    // whichever one the dialog listens to.
    emit types->activated(1);
    emit types->textActivated(types->itemText(1));
    EXPECT_EQ(d->defaultSuffix(), QStringLiteral("txt"));
}

TEST(FileDialog, SaveOntoAnExistingFileAsksAndStaysOpenOnNo)
{
    // The file must exist for a save onto it to raise the overwrite question.
    QTemporaryDir dir;
    const QString existing = dir.filePath(QStringLiteral("tape.ptp"));
    QFile f(existing);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();

    // Each answer gets a fresh dialog. No must leave the result Rejected, meaning the dialog stays
    // open, and Yes must accept it.
    for (int answer : {IDNO, IDYES}) {
        std::unique_ptr<QFileDialog> d =
            MakeFileDialog(FileDialogMode::Save, QStringLiteral("Tape file (ptp)|*.ptp||"), QStringLiteral("Save Tape File"));
        d->setDirectory(dir.path());
        d->selectFile(existing);
        // Presetting Rejected means that a refused overwrite, which never closes the dialog, reads
        // differently from an accept.
        d->setResult(QDialog::Rejected);
        MessageBoxSeam boxes{answer};
        // QFileDialog's accept is not public, so the call goes through QDialog's public slot and
        // still reaches the override by virtual dispatch.
        static_cast<QDialog*>(d.get())->accept();  // the OK button
        ASSERT_EQ(boxes.m_calls.size(), 1u);
        EXPECT_EQ(boxes.m_calls[0].text, QStringLiteral("Overwrite this file?"));
        // MB_TYPEMASK strips the icon and default-button bits, so only the button set is compared.
        EXPECT_EQ(boxes.m_calls[0].nType & MB_TYPEMASK, MB_YESNO);
        EXPECT_EQ(d->result(), answer == IDYES ? QDialog::Accepted : QDialog::Rejected);
    }
}

TEST(FileDialog, SeamAnswersAndRecords)
{
    QTemporaryDir dir;
    const QString existing = dir.filePath(QStringLiteral("old.ptp"));
    QFile f(existing);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    const QString fresh = dir.filePath(QStringLiteral("new.ptp"));

    // The queue holds an existing name, then a fresh name, then "" for Cancel. The save takes the
    // existing name and gets No from the box, then takes the fresh name, which raises no question;
    // that is one box in all. The whole save run is recorded as a single dialog call, so the three
    // recorded calls are the save and the two opens.
    FileDialogSeam dialogs{existing, fresh, QString()};
    MessageBoxSeam boxes{IDNO};
    // No to the overwrite question returns to the dialog, which takes the next name.
    EXPECT_EQ(RunFileDialog(FileDialogMode::Save, QStringLiteral("Tape file (ptp)|*.ptp||"), QStringLiteral("Save Tape File"),
                            QStringLiteral("untitled")),
              fresh);
    EXPECT_EQ(boxes.m_calls.size(), 1u);
    // An open dialog never asks; "" is Cancel, and so is an empty queue.
    EXPECT_EQ(RunFileDialog(FileDialogMode::Open, QStringLiteral("Tape file (ptp)|*.ptp||"), QStringLiteral("Open Tape File")), QString());
    EXPECT_EQ(RunFileDialog(FileDialogMode::Open, QString(), QString()), QString());
    ASSERT_EQ(dialogs.m_calls.size(), 3u);
    EXPECT_EQ(dialogs.m_calls[0].caption, QStringLiteral("Save Tape File"));
    EXPECT_EQ(dialogs.m_calls[0].initialName, QStringLiteral("untitled"));
    EXPECT_EQ(dialogs.m_calls[0].filters, QStringList{QStringLiteral("Tape file (ptp) (*.ptp)")});
    EXPECT_EQ(dialogs.m_calls[1].mode, FileDialogMode::Open);
}

} // namespace
