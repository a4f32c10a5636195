/*
 * Tests how Windows-style MB_ type flags shape the QMessageBox that MakeZintalMessageBox builds:
 * its buttons, icon, default button, fixed title and plain-text body. It also tests the identifier
 * MessageBoxResult gives for a pressed button, and the answer MessageBoxDefaultAnswer gives when
 * the box is closed without a choice. AfxMessageBox takes its answers from the active
 * MessageBoxSeam, which records every box. When a handler is installed, AfxMessageBox passes the
 * box to that handler instead.
 */
#include "platform/MessageBox.h"

#include <QMessageBox>
#include <QPushButton>
#include <gtest/gtest.h>

#include "platform/ControlId.h"

namespace {

// answerWithoutChoice is what a box returns when closed with no button chosen; defaultId is the
// button that Enter would press.
struct BoxCase {
    const char* name;
    UINT nType;
    std::vector<int> buttons;  // identifiers, left to right
    int defaultId;
    int answerWithoutChoice;
    QMessageBox::Icon icon;
};

void PrintTo(const BoxCase& c, std::ostream* os) { *os << c.name; }

class MessageBoxTypes : public ::testing::TestWithParam<BoxCase> {};

TEST_P(MessageBoxTypes, TypeFlagsGiveButtonsIconAndDefault)
{
    const BoxCase& c = GetParam();
    // The title is "Zintal" whatever the flags are.
    std::unique_ptr<QMessageBox> box = MakeZintalMessageBox(QStringLiteral("Set IPL ?"), c.nType, nullptr);
    EXPECT_EQ(box->windowTitle(), QStringLiteral("Zintal"));
    EXPECT_EQ(box->text(), QStringLiteral("Set IPL ?"));
    EXPECT_EQ(box->icon(), c.icon);

    std::vector<int> ids;
    for (QAbstractButton* b : box->buttons())
        ids.push_back(ControlId(*b));
    // Sorting both lists compares only which buttons exist, not the order the style lays them out
    // in.
    std::sort(ids.begin(), ids.end());
    std::vector<int> expected = c.buttons;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(ids, expected);
    ASSERT_NE(box->defaultButton(), nullptr);
    EXPECT_EQ(ControlId(*box->defaultButton()), c.defaultId);
    EXPECT_EQ(MessageBoxDefaultAnswer(c.nType), c.answerWithoutChoice);

    // Each button, pressed, answers its own identifier.
    for (int id : c.buttons) {
        std::unique_ptr<QMessageBox> again = MakeZintalMessageBox(QStringLiteral("x"), c.nType, nullptr);
        for (QAbstractButton* b : again->buttons())
            if (ControlId(*b) == id)
                b->click();
        EXPECT_EQ(MessageBoxResult(*again, c.nType), id);
    }
}

// The first button is the default unless MB_DEFBUTTON2 or MB_DEFBUTTON3 is set. Closing without a
// choice gives Cancel when the box has one, No for Yes/No, and OK for OK alone.
INSTANTIATE_TEST_SUITE_P(
    AllTypes, MessageBoxTypes,
    ::testing::Values(
        BoxCase{"Ok", MB_OK, {IDOK}, IDOK, IDOK, QMessageBox::NoIcon},
        BoxCase{"OkInformation", MB_OK | MB_ICONINFORMATION, {IDOK}, IDOK, IDOK, QMessageBox::Information},
        BoxCase{"OkStop", MB_OK | MB_ICONSTOP, {IDOK}, IDOK, IDOK, QMessageBox::Critical},
        BoxCase{"OkCancelQuestion", MB_OKCANCEL | MB_ICONQUESTION, {IDOK, IDCANCEL}, IDOK, IDCANCEL,
                QMessageBox::Question},
        BoxCase{"OkCancelExclamation", MB_OKCANCEL | MB_ICONEXCLAMATION, {IDOK, IDCANCEL}, IDOK, IDCANCEL,
                QMessageBox::Warning},
        BoxCase{"YesNoCancel", MB_YESNOCANCEL, {IDYES, IDNO, IDCANCEL}, IDYES, IDCANCEL, QMessageBox::NoIcon},
        BoxCase{"YesNoCancelThirdDefault", MB_YESNOCANCEL | MB_DEFBUTTON3, {IDYES, IDNO, IDCANCEL}, IDCANCEL,
                IDCANCEL, QMessageBox::NoIcon},
        BoxCase{"YesNoExclamation", MB_YESNO | MB_ICONEXCLAMATION, {IDYES, IDNO}, IDYES, IDNO, QMessageBox::Warning},
        BoxCase{"YesNoSecondDefault", MB_YESNO | MB_DEFBUTTON2, {IDYES, IDNO}, IDNO, IDNO, QMessageBox::NoIcon}),
    [](const ::testing::TestParamInfo<BoxCase>& info) { return std::string(info.param.name); });

TEST(MessageBox, TextIsShownAsItStands)
{
    // Markup and angle brackets in a path must show literally, so the text format is plain rather
    // than rich.
    std::unique_ptr<QMessageBox> box = MakeZintalMessageBox(QStringLiteral("<b>/tmp/a<b>.znt</b>"), MB_OK, nullptr);
    EXPECT_EQ(box->textFormat(), Qt::PlainText);
}

TEST(MessageBox, SeamAnswersInOrderAndRecordsEachBox)
{
    // Two queued answers serve the first two boxes in order; the third box finds the queue empty.
    MessageBoxSeam seam{IDNO, IDCANCEL};
    EXPECT_EQ(AfxMessageBox(QStringLiteral("Overwrite this file?"), MB_YESNO), IDNO);
    EXPECT_EQ(AfxMessageBox(QStringLiteral("Set IPL ?"), MB_OKCANCEL | MB_ICONQUESTION), IDCANCEL);
    // Nothing queued: the box answers as if closed without a choice.
    EXPECT_EQ(AfxMessageBox(QStringLiteral("Set IPL ?"), MB_OKCANCEL), IDCANCEL);
    ASSERT_EQ(seam.m_calls.size(), 3u);
    EXPECT_EQ(seam.m_calls[0].text, QStringLiteral("Overwrite this file?"));
    EXPECT_EQ(seam.m_calls[1].nType, MB_OKCANCEL | MB_ICONQUESTION);
}

TEST(MessageBox, AfxMessageBoxGoesThroughTheInstalledRoutine)
{
    MessageBoxSeam seam{IDYES};
    std::vector<UINT> seen;
    // The handler records each type and forwards it to ShowZintalMessageBox. Clearing it with
    // nullptr returns AfxMessageBox to its direct path, and the seam still records both boxes.
    SetMessageBoxHandler([&](const QString& text, UINT nType, UINT help) {
        seen.push_back(nType);
        return ShowZintalMessageBox(text, nType, help);
    });
    EXPECT_EQ(AfxMessageBox(QStringLiteral("q"), MB_YESNOCANCEL), IDYES);
    SetMessageBoxHandler(nullptr);
    EXPECT_EQ(AfxMessageBox(QStringLiteral("q"), MB_OK), IDOK);
    EXPECT_EQ(seen, std::vector<UINT>{MB_YESNOCANCEL});
    EXPECT_EQ(seam.m_calls.size(), 2u);
}

} // namespace
