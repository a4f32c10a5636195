// The loadable-tape dialog: its defaults each time it opens, the entries
// and check states handed back as they stand when "Save..." or Enter ends
// it, one choice of three, and a cancel that keeps the last results.
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>
#include <string_view>

#include "loading/CDialogLoadableTape.h"
#include "loading/CExtFlatEdit.h"
#include "platform/ControlId.h"
#include "platform/MessageBox.h"
#include "platform/ModalSeam.h"

namespace {

struct Results {
    QStringList texts;
    int nBranch, nHalt, nCode, nIndirect, nPage;
    bool operator==(const Results&) const = default;
};

// The result keeps no state of its own for Code: it is the choice when
// neither Branch nor Halt is.
Results ResultsOf(const CDialogLoadableTape& d)
{
    const LoadableTape::Entries& e = d.Entries();
    auto text = [](const std::string& s) { return QString::fromStdString(s); };
    return {{text(e.strInitial), text(e.strFinal), text(e.strG), text(e.strCode)}, e.nBranch, e.nHalt,
            !e.nBranch && !e.nHalt, e.nIndirect, e.nPage};
}

// What the controls show.
Results Shown(const CDialogLoadableTape& d)
{
    return {{d.m_editInitial->text(), d.m_editFinal->text(), d.m_editG->text(), d.m_editCode->text()},
            d.m_radBranch->isChecked(), d.m_radHalt->isChecked(), d.m_radCode->isChecked(),
            d.m_chkIndirect->isChecked(), d.m_chkPage->isChecked()};
}

const Results kDefaults{{"0001", "0FFF", "05F", "6F00"}, 0, 1, 0, 0, 0};

// Types into the four fields and clicks the buttons as the user would.
void Fill(CDialogLoadableTape& d, const QStringList& texts, const std::vector<QAbstractButton*>& clicks)
{
    CExtFlatEdit* edits[4] = {d.m_editInitial, d.m_editFinal, d.m_editG, d.m_editCode};
    for (int i = 0; i < 4; ++i) {
        edits[i]->clear();
        QTest::keyClicks(edits[i], texts[i]);
    }
    for (QAbstractButton* b : clicks)
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(4, b->height() / 2));
}

CDialogLoadableTape& Dlg(QDialog& d) { return static_cast<CDialogLoadableTape&>(d); }

TEST(CDialogLoadableTape, OpensWithItsDefaultsAndSaveHandsThemBack)
{
    CDialogLoadableTape dlg;
    ModalSeam seam;
    Results shown{}, atSave{};
    seam.m_inspect = [&](QDialog& d) {
        shown = Shown(Dlg(d));
        Dlg(d).m_btnSave->click();
        atSave = ResultsOf(Dlg(d));
    };
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(seam.m_titles, std::vector<QString>{"LOADABLE TAPE"});
    EXPECT_EQ(shown, kDefaults);
    EXPECT_EQ(atSave, kDefaults);
    EXPECT_EQ(ResultsOf(dlg), kDefaults);
    const LoadableTape::Entries e = dlg.Entries();
    EXPECT_EQ(e.strInitial, "0001");
    EXPECT_EQ(e.strCode, "6F00");
    EXPECT_EQ(e.nHalt, 1);
    EXPECT_EQ(e.nBranch, 0);
}

// Any text comes back as typed; Q and P with any choice; a choice clears
// the other two and a second click on it keeps it.
TEST(CDialogLoadableTape, EntriesComeBackAsTyped)
{
    // Buttons by their object names.
    struct Case {
        const char* name;
        QStringList texts;
        std::vector<const char*> clicks;
        Results want;
    };
    const Case cases[] = {
        {"branch with Q and P", {"  +0x1Fz", "", " ", "GHIJ"}, {"radBranch", "chkIndirect", "chkPage"},
         {{"  +0x1Fz", "", " ", "GHIJ"}, 1, 0, 0, 1, 1}},
        {"code with P", {"-1", "fff", "1ff", "12345"}, {"radCode", "chkPage"},
         {{"-1", "fff", "1ff", "12345"}, 0, 0, 1, 0, 1}},
        {"branch, then code, then code again", {"1", "2", "3", "4"}, {"radBranch", "radCode", "radCode"},
         {{"1", "2", "3", "4"}, 0, 0, 1, 0, 0}},
        {"Q twice is clear, halt kept", {"1", "2", "3", "4"}, {"chkIndirect", "chkIndirect", "radHalt"},
         {{"1", "2", "3", "4"}, 0, 1, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CDialogLoadableTape dlg;
        ModalSeam seam;
        seam.m_inspect = [&](QDialog& d) {
            d.show();
            std::vector<QAbstractButton*> clicks;
            for (const char* name : c.clicks)
                clicks.push_back(d.findChild<QAbstractButton*>(QLatin1String(name)));
            Fill(Dlg(d), c.texts, clicks);
            Dlg(d).m_btnSave->click();
        };
        EXPECT_EQ(dlg.DoModal(), IDOK);
        EXPECT_EQ(ResultsOf(dlg), c.want);
        EXPECT_FALSE(dlg.isVisible());
    }
}

// Enter in a field is "Save...", also after the focus has passed over
// "CANCEL"; Escape, and Enter on a focused "CANCEL", end with Cancel and,
// like "CANCEL", keep the results of the last "Save...". Each opening shows
// the defaults again.
TEST(CDialogLoadableTape, EnterSavesEscapeAndCancelKeepTheLastResults)
{
    CDialogLoadableTape dlg;
    const Results typed{{"100", "1FF", "40", "0"}, 1, 0, 0, 0, 1};
    {
        ModalSeam seam;
        seam.m_inspect = [&](QDialog& d) {
            d.show();
            d.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
            Fill(Dlg(d), typed.texts, {Dlg(d).m_radBranch, Dlg(d).m_chkPage});
            Dlg(d).m_btnCancel->setFocus(Qt::TabFocusReason);
            Dlg(d).m_editG->setFocus(Qt::TabFocusReason);
            QTest::keyClick(Dlg(d).m_editG, Qt::Key_Return);
            EXPECT_EQ(d.result(), QDialog::Accepted);
            EXPECT_FALSE(d.isVisible());
        };
        ASSERT_EQ(dlg.DoModal(), IDOK);
        EXPECT_EQ(ResultsOf(dlg), typed);
    }
    for (const char* how : {"Escape", "CANCEL", "Enter on CANCEL"}) {
        SCOPED_TRACE(how);
        ModalSeam seam{QDialog::Rejected};
        Results shown{};
        seam.m_inspect = [&](QDialog& d) {
            shown = Shown(Dlg(d));
            d.show();
            Fill(Dlg(d), {"7", "7", "7", "7"}, {Dlg(d).m_radCode, Dlg(d).m_chkIndirect});
            if (how == std::string_view("Escape"))
                QTest::keyClick(Dlg(d).m_editInitial, Qt::Key_Escape);
            else if (how == std::string_view("CANCEL"))
                Dlg(d).m_btnCancel->click();
            else
                QTest::keyClick(Dlg(d).m_btnCancel, Qt::Key_Return);
            EXPECT_EQ(d.result(), QDialog::Rejected);
            EXPECT_FALSE(d.isVisible());
        };
        EXPECT_EQ(dlg.DoModal(), IDCANCEL);
        EXPECT_EQ(shown, kDefaults);
        EXPECT_EQ(ResultsOf(dlg), typed);
    }
}

// The texts and ids of the controls, and the tab stops in their order; the
// choices are not tab stops.
TEST(CDialogLoadableTape, ControlsAndTabOrder)
{
    CDialogLoadableTape dlg;
    dlg.show();
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("LOADABLE TAPE"));
    struct Text {
        QWidget* w;
        const char* text;
        int id;
    } texts[] = {
        {dlg.m_btnSave, "Save...", 1}, {dlg.m_btnCancel, "CANCEL", 2},
        {dlg.m_lblAddress, "ADDRESS", 1020}, {dlg.m_lblInitial, "INITIAL\n (HEX)", 1021},
        {dlg.m_lblFinal, "FINAL\n (HEX)", 1022}, {dlg.m_radBranch, " B / (Branch)", 1023},
        {dlg.m_radHalt, " QSS / (Halt)", 1024}, {dlg.m_radCode, " Code (HEX)", 1025},
        {dlg.m_lblG, "G (HEX) :", 1027}, {dlg.m_chkIndirect, "Q (Indirect)", 1030},
        {dlg.m_chkPage, "P (Page)", 1031},
    };
    for (const Text& t : texts) {
        const QString shown = qobject_cast<QLabel*>(t.w) ? qobject_cast<QLabel*>(t.w)->text()
                                                         : qobject_cast<QAbstractButton*>(t.w)->text();
        EXPECT_EQ(shown, QLatin1String(t.text));
        EXPECT_EQ(ControlId(*t.w), t.id) << t.text;
    }
    EXPECT_TRUE(dlg.m_btnSave->isDefault());

    const std::vector<QWidget*> want = {dlg.m_btnSave,  dlg.m_btnCancel, dlg.m_editInitial, dlg.m_editFinal,
                                        dlg.m_editG,    dlg.m_editCode,  dlg.m_chkIndirect, dlg.m_chkPage};
    std::vector<QWidget*> stops;
    QWidget* w = dlg.m_btnSave;
    do {
        if (w->focusPolicy() & Qt::TabFocus)
            stops.push_back(w);
        w = w->nextInFocusChain();
    } while (w != dlg.m_btnSave && stops.size() < 20);
    EXPECT_EQ(stops, want);
}

// The edits' sunken frame is replaced by a flat one in the theme's colour,
// drawn over the edit's own background.
TEST(CDialogLoadableTape, EditsHaveAFlatBorder)
{
    CExtFlatEdit edit;
    edit.resize(80, 24);
    edit.show();
    const QImage img = edit.grab().toImage();
    const qreal dpr = img.devicePixelRatio();
    EXPECT_EQ(img.pixel(0, 0), edit.BorderColour().rgb());
    EXPECT_EQ(img.pixel(int(dpr * 40), 0), edit.BorderColour().rgb());
    EXPECT_EQ(img.pixel(int(dpr * 2), int(dpr * 2)), edit.palette().color(QPalette::Base).rgb());
}

}  // namespace
