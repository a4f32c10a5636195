// The view's memory commands, "Set IPL" and "Make Loadable Tape", reached
// through the view's command numbers with every dialog and question
// answered in advance. The file formats themselves are tested with their
// models; here: what each command asks, what it does to memory and the
// panel, and that a failure is reported and loses nothing.
#include "PanelFixture.h"

#include <QCoreApplication>
#include <QCheckBox>
#include <QRadioButton>
#include <array>
#include <cstring>
#include <filesystem>
#include <functional>

#include "loading/CDialogLoadableTape.h"
#include "loading/CExtFlatEdit.h"
#include "loading/IplBootstrap.h"
#include "loading/LoadableTape.h"
#include "platform/FileDialog.h"
#include "platform/MessageBox.h"
#include "platform/ModalSeam.h"
#include "res/resource.h"
#include "tests/devices/ScratchDir.h"

namespace {

// Counts the paint events of a widget from now on, those already due aside.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget* w)
    {
        QCoreApplication::processEvents();
        w->installEventFilter(this);
    }
    int m_nPaints = 0;

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint)
            ++m_nPaints;
        return false;
    }
};

class ViewLoading : public PanelTest {
protected:
    void SetUp() override
    {
        PanelTest::SetUp();
        // A machine with something in every register and word, so that a
        // command touching more than it should shows.
        std::uint32_t seed = 2024;
        for (int a = 0; a < kMemoryWords; ++a) {
            seed = seed * 1103515245u + 12345u;
            g_machine.awMemory[a] = static_cast<WORD>(seed >> 12);
        }
        g_machine.PC = 0x123;
        g_machine.AC = 0xBEEF;
        g_machine.MA = 0x456;
        g_machine.MB = 0x789A;
        g_machine.CAR = 1;
        g_machine.IM = 1;
        g_machine.byIoReady = 0x05;
        g_machine.byPtrBuffer = 0x42;
        Redraw();
    }

    void Redraw()
    {
        m_view->DrawAllCells();
        m_view->FlushCells();
    }
    void Command(UINT id) { EXPECT_TRUE(m_view->OnCommand(id)) << id; }
    QString Path(const char* name) const { return QString::fromStdString(m_dir.File(name)); }

    std::vector<WORD> Memory() const { return {g_machine.awMemory, g_machine.awMemory + kMemoryWords}; }
    void Snapshot() { std::memcpy(m_before.get(), &g_machine, sizeof(MachineState)); }
    // Nothing of the machine changed but, perhaps, its memory.
    bool OnlyMemoryChanged() const
    {
        auto now = std::make_unique<MachineState>(g_machine);
        std::memcpy(now->awMemory, m_before->awMemory, sizeof now->awMemory);
        return std::memcmp(now.get(), m_before.get(), sizeof(MachineState)) == 0;
    }
    bool NothingChanged() const { return std::memcmp(&g_machine, m_before.get(), sizeof(MachineState)) == 0; }
    WORD Before(int a) const { return m_before->awMemory[a]; }

    // The dialog's entry fields, filled in as it opens.
    static void Enter(QDialog& d, const char* initial, const char* final, const char* g = "05F",
                      QRadioButton* CDialogLoadableTape::*choice = &CDialogLoadableTape::m_radHalt,
                      const char* code = "6F00")
    {
        auto& dlg = static_cast<CDialogLoadableTape&>(d);
        dlg.m_editInitial->setText(QLatin1String(initial));
        dlg.m_editFinal->setText(QLatin1String(final));
        dlg.m_editG->setText(QLatin1String(g));
        dlg.m_editCode->setText(QLatin1String(code));
        (dlg.*choice)->click();
    }

    ScratchDir m_dir;
    std::unique_ptr<MachineState> m_before = std::make_unique<MachineState>();
};

// What each command shows first; cancelling there changes nothing and
// writes nothing. The nine commands are enabled, also while running.
TEST_F(ViewLoading, EachCommandAsksFirstAndCancelChangesNothing)
{
    enum Kind { FILE_DIALOG, QUESTION, TAPE_DIALOG };
    struct Case {
        UINT id;
        Kind kind;
        FileDialogMode mode;
        const char* filter;
        const char* text;   // caption or question
    } cases[] = {
        {ID_FILE_NEW, QUESTION, {}, "", "Clear Zintal Memory ?"},
        {ID_CLEAR_MEMORY, QUESTION, {}, "", "Clear Zintal Memory ?"},
        {ID_FILE_OPEN, FILE_DIALOG, FileDialogMode::OpenExisting,
         "Zintal Memory Image|*.znt|Zintal Memory Image(*.*)|*.*||", "Open Zintal Memory Image"},
        {ID_OPEN_MEMORY_IMAGE, FILE_DIALOG, FileDialogMode::OpenExisting,
         "Zintal Memory Image|*.znt|Zintal Memory Image(*.*)|*.*||", "Open Zintal Memory Image"},
        {ID_FILE_SAVE, FILE_DIALOG, FileDialogMode::Save, "Zintal Memory Image (znt)|*.znt||",
         "Save Zintal Memory Image"},
        {ID_FILE_SAVE_AS, FILE_DIALOG, FileDialogMode::Save, "Zintal Memory Image (znt)|*.znt||",
         "Save Zintal Memory Image"},
        {ID_SAVE_MEMORY_IMAGE, FILE_DIALOG, FileDialogMode::Save, "Zintal Memory Image (znt)|*.znt||",
         "Save Zintal Memory Image"},
        {ID_SET_IPL, QUESTION, {}, "", "Set IPL ?"},
        {ID_MAKE_LOADABLE_TAPE, TAPE_DIALOG, {}, "", "LOADABLE TAPE"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        MessageBoxSeam boxes{IDCANCEL};
        FileDialogSeam files{QString()};
        ModalSeam dialogs{QDialog::Rejected};
        Snapshot();
        Command(c.id);
        EXPECT_TRUE(NothingChanged());
        EXPECT_TRUE(m_dir.Names().empty());
        switch (c.kind) {
        case QUESTION:
            ASSERT_EQ(boxes.m_calls.size(), 1u);
            EXPECT_EQ(boxes.m_calls[0].text, QLatin1String(c.text));
            EXPECT_EQ(boxes.m_calls[0].nType, MB_OKCANCEL | MB_ICONQUESTION);
            EXPECT_TRUE(files.m_calls.empty());
            break;
        case FILE_DIALOG:
            ASSERT_EQ(files.m_calls.size(), 1u);
            EXPECT_EQ(files.m_calls[0].mode, c.mode);
            EXPECT_EQ(files.m_calls[0].filters, QtFileFilters(QLatin1String(c.filter)));
            EXPECT_EQ(files.m_calls[0].caption, QLatin1String(c.text));
            EXPECT_TRUE(files.m_calls[0].initialName.isEmpty());
            EXPECT_TRUE(boxes.m_calls.empty());
            break;
        case TAPE_DIALOG:
            EXPECT_EQ(dialogs.m_titles, std::vector<QString>{QLatin1String(c.text)});
            EXPECT_TRUE(files.m_calls.empty());
            EXPECT_TRUE(boxes.m_calls.empty());
            break;
        }

        g_machine.RUN = 1;
        CCmdUI ui(c.id);
        ui.Enable(false);
        EXPECT_TRUE(m_view->OnUpdateCommand(ui));
        EXPECT_TRUE(ui.m_bEnabled);
        g_machine.RUN = 0;
    }
}

TEST_F(ViewLoading, SaveThenOpenGivesMemoryBack)
{
    g_machine.awMemory[1] = 0x1234;
    const std::vector<WORD> words = Memory();
    MessageBoxSeam boxes;
    FileDialogSeam files{Path("m.znt"), Path("m.znt")};
    Command(ID_FILE_SAVE);
    const std::vector<BYTE> bytes = ScratchDir::Get(m_dir.File("m.znt"));
    ASSERT_EQ(bytes.size(), 8192u);
    EXPECT_EQ(bytes[2], 0x34);
    EXPECT_EQ(bytes[3], 0x12);

    std::fill(g_machine.awMemory, g_machine.awMemory + kMemoryWords, WORD{0xDEAD});
    Snapshot();
    Command(ID_FILE_OPEN);
    EXPECT_EQ(Memory(), words);
    EXPECT_TRUE(OnlyMemoryChanged());
    EXPECT_TRUE(boxes.m_calls.empty());
}

// A short file replaces what it holds (an odd length only the low byte of
// its last word), a long one its first 8192 bytes; the panel is repainted
// whole even when nothing changed.
TEST_F(ViewLoading, OpenReplacesOnlyWhatTheFileHolds)
{
    for (std::size_t nBytes : {std::size_t{0}, std::size_t{3}, std::size_t{10000}}) {
        SCOPED_TRACE(nBytes);
        std::vector<BYTE> file(nBytes);
        for (std::size_t k = 0; k < nBytes; ++k)
            file[k] = static_cast<BYTE>(k * 7 + 1);
        ScratchDir::Put(m_dir.File("f.znt"), file);
        MessageBoxSeam boxes;
        FileDialogSeam files{Path("f.znt")};
        PaintCounter paints(Viewport());
        Snapshot();
        Command(ID_OPEN_MEMORY_IMAGE);
        QCoreApplication::processEvents();
        EXPECT_GT(paints.m_nPaints, 0);
        EXPECT_TRUE(OnlyMemoryChanged());
        EXPECT_TRUE(boxes.m_calls.empty());
        const std::size_t n = std::min<std::size_t>(nBytes, 8192);
        for (int i = 0; i < kMemoryWords; ++i) {
            const std::size_t lo = 2 * i, hi = 2 * i + 1;
            const WORD want = static_cast<WORD>((lo < n ? file[lo] : Before(i) & 0xFF) |
                                                (hi < n ? file[hi] << 8 : Before(i) & 0xFF00));
            ASSERT_EQ(g_machine.awMemory[i], want) << i;
        }
    }
}

TEST_F(ViewLoading, AFileThatCannotBeReadIsReportedAndChangesNothing)
{
    std::filesystem::create_directory(m_dir.Path() / "folder.znt");
    for (const char* name : {"missing.znt", "folder.znt"}) {
        SCOPED_TRACE(name);
        MessageBoxSeam boxes;
        FileDialogSeam files{Path(name)};
        Snapshot();
        Command(ID_FILE_OPEN);
        EXPECT_TRUE(NothingChanged());
        ASSERT_EQ(boxes.m_calls.size(), 1u);
        EXPECT_EQ(boxes.m_calls[0].nType, MB_OK | MB_ICONEXCLAMATION);
        EXPECT_TRUE(boxes.m_calls[0].text.contains(Path(name))) << boxes.m_calls[0].text.toStdString();
    }
}

// A save that breaks off (the disk full) or cannot start leaves the old file
// as it was, memory too, and says so.
TEST_F(ViewLoading, AFailedSaveKeepsTheOldFileAndMemory)
{
    const std::vector<BYTE> old{'o', 'l', 'd'};
    ScratchDir::Put(m_dir.File("old.znt"), old);
    {
        MessageBoxSeam boxes{IDYES};   // "Overwrite this file?"
        FileDialogSeam files{Path("old.znt")};
        Snapshot();
        {
            FileSizeLimit limit(100);
            Command(ID_SAVE_MEMORY_IMAGE);
        }
        EXPECT_TRUE(NothingChanged());
        EXPECT_EQ(ScratchDir::Get(m_dir.File("old.znt")), old);
        ASSERT_EQ(boxes.m_calls.size(), 2u);
        EXPECT_EQ(boxes.m_calls[1].nType, MB_OK | MB_ICONEXCLAMATION);
        EXPECT_TRUE(boxes.m_calls[1].text.contains(Path("old.znt")));
    }
    {
        MessageBoxSeam boxes;
        FileDialogSeam files{Path("no/such/folder/m.znt")};
        Command(ID_FILE_SAVE_AS);
        ASSERT_EQ(boxes.m_calls.size(), 1u);
        EXPECT_EQ(boxes.m_calls[0].nType, MB_OK | MB_ICONEXCLAMATION);
    }
    EXPECT_EQ(m_dir.Names(), std::vector<std::string>{"old.znt"});
}

// Clear Memory zeroes every word and nothing else: registers, flags and the
// lamps stay as they were.
TEST_F(ViewLoading, ClearMemoryZeroesMemoryOnly)
{
    const QImage lamps = m_view->Surface().copy();
    MessageBoxSeam boxes{IDOK};
    Snapshot();
    Command(ID_FILE_NEW);
    EXPECT_EQ(Memory(), std::vector<WORD>(kMemoryWords, 0));
    EXPECT_TRUE(OnlyMemoryChanged());
    Redraw();
    EXPECT_EQ(m_view->Surface(), lamps);
}

TEST_F(ViewLoading, SetIplPlantsTheBootstrapAndRepaints)
{
    const QImage lamps = m_view->Surface().copy();
    MessageBoxSeam boxes{IDOK};
    PaintCounter paints(Viewport());
    Snapshot();
    Command(ID_SET_IPL);
    QCoreApplication::processEvents();

    const WORD bootstrap[7] = {0x0000, 0x7026, 0x3C63, 0x6C61, 0x5063, 0x8809, 0x4006};
    for (int a = 0; a < kMemoryWords; ++a) {
        const WORD want = a < 7 ? bootstrap[a] : a == 0x63 ? 0x0060 : Before(a);
        ASSERT_EQ(g_machine.awMemory[a], want) << a;
    }
    EXPECT_TRUE(OnlyMemoryChanged());
    EXPECT_GT(paints.m_nPaints, 0);
    EXPECT_EQ(m_view->Surface(), lamps);
}

// Chosen while a program runs, Clear Memory and "Set IPL" change memory at
// once and leave the machine running from where it was, until STOP.
TEST_F(ViewLoading, ClearAndSetIplActAtOnceOnARunningMachine)
{
    for (UINT id : {ID_CLEAR_MEMORY, ID_SET_IPL}) {
        SCOPED_TRACE(id);
        Click(CELL_GRES);
        g_machine.awMemory[0x100] = 0x4100;   // B 0x100, a loop without end
        SetSwitches(0x100);
        Click(CELL_SETPC);
        std::vector<WORD> want = Memory();
        if (id == ID_CLEAR_MEMORY)
            std::fill(want.begin(), want.end(), WORD{0});
        else
            for (const IplBootstrap::Word& w : IplBootstrap::kWords)
                want[w.wAddress] = w.wValue;

        MessageBoxSeam boxes{IDOK};
        bool bActedAtOnce = false, bStillRunning = false;
        ArmWatchdog();
        QTimer::singleShot(20, m_view.get(), [&] {
            Command(id);
            bActedAtOnce = g_machine.RUN && g_machine.PC == 0x100 && Memory() == want;
        });
        QTimer::singleShot(60, m_view.get(), [&] {
            bStillRunning = g_machine.RUN;
            Click(CELL_STOP);
        });
        Click(CELL_START);
        ASSERT_FALSE(m_bWatchdogFired);
        EXPECT_EQ(boxes.m_calls.size(), 1u);
        EXPECT_TRUE(bActedAtOnce);
        EXPECT_TRUE(bStillRunning);
        EXPECT_FALSE(g_machine.RUN);
    }
}

// INITIAL = FINAL = 0x100 holding 0x1234 with Halt: 88 frames ending in the
// action, the check words, count, base, the data word and the trailer.
// Memory is not changed by punching it.
TEST_F(ViewLoading, MakeLoadableTapeSavesTheRangeAsATapeFile)
{
    g_machine.awMemory[0x100] = 0x1234;
    ModalSeam dialogs;
    dialogs.m_inspect = [](QDialog& d) { Enter(d, "100", "100"); };
    MessageBoxSeam boxes;
    FileDialogSeam files{Path("t.ptp")};
    Snapshot();
    Command(ID_MAKE_LOADABLE_TAPE);
    EXPECT_TRUE(NothingChanged());
    EXPECT_TRUE(boxes.m_calls.empty());
    ASSERT_EQ(files.m_calls.size(), 1u);
    EXPECT_EQ(files.m_calls[0].mode, FileDialogMode::Save);
    EXPECT_EQ(files.m_calls[0].filters, QtFileFilters(QStringLiteral("Tape file (ptp)|*.ptp||")));
    EXPECT_EQ(files.m_calls[0].caption, QStringLiteral("Save Tape File"));

    const std::vector<BYTE> frames = ScratchDir::Get(m_dir.File("t.ptp"));
    ASSERT_EQ(frames.size(), 88u);
    EXPECT_EQ(std::vector<BYTE>(frames.begin() + 8, frames.begin() + 12), (std::vector<BYTE>{0x00, 0xAD, 0x00, 0x62}));
    EXPECT_EQ(std::vector<BYTE>(frames.begin() + 68, frames.begin() + 80),
              (std::vector<BYTE>{0x6F, 0x00, 0x67, 0x8D, 0xFF, 0xFD, 0x00, 0xFF, 0x12, 0x34, 0xED, 0x36}));
    EXPECT_EQ(std::vector<BYTE>(frames.begin() + 80, frames.end()), std::vector<BYTE>(8, 0));
}

// The dialog's choice reaches the tape's action word; the defaults punch
// the whole memory.
TEST_F(ViewLoading, MakeLoadableTapeTakesTheDialogsChoice)
{
    using D = CDialogLoadableTape;
    struct Case {
        const char* name;
        std::function<void(QDialog&)> fill;
        std::size_t nFrames;
        std::array<BYTE, 8> action_check_count_base;
    } cases[] = {
        {"defaults", nullptr, 8276, {0x6F, 0x00, 0x67, 0x8D, 0xEF, 0xFF, 0x00, 0x00}},
        {"branch to -1 with Q and P",
         [](QDialog& d) {
             Enter(d, "0x10", " 11", "-1", &D::m_radBranch);
             static_cast<D&>(d).m_chkIndirect->click();
             static_cast<D&>(d).m_chkPage->click();
         },
         2 * 2 + 86, {0x47, 0xFF, 0x4F, 0x72, 0xFF, 0xFC, 0x00, 0x0F}},
        {"code", [](QDialog& d) { Enter(d, "10zz", "10", "05F", &D::m_radCode, "12345"); },
         2 * 1 + 86, {0x23, 0x45, 0x2B, 0xC8, 0xFF, 0xFD, 0x00, 0x0F}},
        {"code that is no number", [](QDialog& d) { Enter(d, "10", "10", "05F", &D::m_radCode, "zz"); },
         2 * 1 + 86, {0x00, 0x00, 0x08, 0x8D, 0xFF, 0xFD, 0x00, 0x0F}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ModalSeam dialogs;
        dialogs.m_inspect = c.fill;
        MessageBoxSeam boxes;
        FileDialogSeam files{Path("t.ptp")};
        Command(ID_MAKE_LOADABLE_TAPE);
        EXPECT_TRUE(boxes.m_calls.empty());
        const std::vector<BYTE> frames = ScratchDir::Get(m_dir.File("t.ptp"));
        ASSERT_EQ(frames.size(), c.nFrames);
        EXPECT_TRUE(std::equal(c.action_check_count_base.begin(), c.action_check_count_base.end(),
                               frames.begin() + 68));
        std::filesystem::remove(m_dir.File("t.ptp"));
    }
}

// Every failed range check brings the same message, whatever the action;
// Cancel there ends the command, OK opens the dialog again with its
// defaults, whatever was typed.
TEST_F(ViewLoading, MakeLoadableTapeChecksTheRange)
{
    using D = CDialogLoadableTape;
    struct Case {
        const char* name;
        const char* initial;
        const char* final;
        const char* g;
        QRadioButton* D::*choice;
    } cases[] = {
        {"INITIAL 0", "0", "FFF", "05F", &D::m_radHalt},
        {"INITIAL no number", "zz", "FFF", "05F", &D::m_radHalt},
        {"FINAL below INITIAL", "100", "FF", "05F", &D::m_radBranch},
        {"FINAL 1000", "1", "1000", "05F", &D::m_radHalt},
        {"G 200 with Halt", "1", "FFF", "200", &D::m_radHalt},
        {"G 200 with Code", "1", "FFF", "200", &D::m_radCode},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ModalSeam dialogs;
        dialogs.m_inspect = [&](QDialog& d) { Enter(d, c.initial, c.final, c.g, c.choice); };
        MessageBoxSeam boxes{IDCANCEL};
        FileDialogSeam files{Path("t.ptp")};
        Command(ID_MAKE_LOADABLE_TAPE);
        ASSERT_EQ(boxes.m_calls.size(), 1u);
        EXPECT_EQ(boxes.m_calls[0].text,
                  QStringLiteral(" INITIAL > 0\n INITIAL <= FINAL\n FINAL < 1000 (HEX)\n G <= 1FF (HEX)"));
        EXPECT_EQ(boxes.m_calls[0].nType, MB_OKCANCEL | MB_ICONEXCLAMATION);
        EXPECT_EQ(dialogs.m_titles.size(), 1u);
        EXPECT_TRUE(files.m_calls.empty());
    }
    EXPECT_TRUE(m_dir.Names().empty());

    // OK: the dialog again, showing its defaults; Cancel there ends it, and
    // "Save..." goes on with the defaults.
    for (int secondResult : {QDialog::Rejected, QDialog::Accepted}) {
        SCOPED_TRACE(secondResult);
        ModalSeam dialogs{QDialog::Accepted, secondResult};
        int nOpened = 0;
        QStringList shown;
        bool bHalt = false;
        dialogs.m_inspect = [&](QDialog& d) {
            auto& dlg = static_cast<D&>(d);
            if (nOpened++ == 0) {
                Enter(d, "0", "5", "1FF", &D::m_radBranch);
                dlg.m_chkPage->click();
                return;
            }
            shown = {dlg.m_editInitial->text(), dlg.m_editFinal->text(), dlg.m_editG->text(), dlg.m_editCode->text()};
            bHalt = dlg.m_radHalt->isChecked() && !dlg.m_chkPage->isChecked();
        };
        MessageBoxSeam boxes{IDOK};
        FileDialogSeam files{Path("t.ptp")};
        Command(ID_MAKE_LOADABLE_TAPE);
        EXPECT_EQ(nOpened, 2);
        EXPECT_EQ(shown, (QStringList{"0001", "0FFF", "05F", "6F00"}));
        EXPECT_TRUE(bHalt);
        EXPECT_EQ(boxes.m_calls.size(), 1u);
        EXPECT_EQ(ScratchDir::Get(m_dir.File("t.ptp")).size(), secondResult == QDialog::Accepted ? 8276u : 0u);
    }
}

TEST_F(ViewLoading, MakeLoadableTapeWritesNothingWhenTheSaveIsCancelledOrFails)
{
    const std::vector<BYTE> old{'o', 'l', 'd'};
    ScratchDir::Put(m_dir.File("old.ptp"), old);
    {
        ModalSeam dialogs;
        MessageBoxSeam boxes;
        FileDialogSeam files{QString()};
        Command(ID_MAKE_LOADABLE_TAPE);
        EXPECT_EQ(files.m_calls.size(), 1u);
        EXPECT_TRUE(boxes.m_calls.empty());
    }
    {
        ModalSeam dialogs;
        MessageBoxSeam boxes{IDYES};   // "Overwrite this file?"
        FileDialogSeam files{Path("old.ptp")};
        Snapshot();
        {
            FileSizeLimit limit(1000);
            Command(ID_MAKE_LOADABLE_TAPE);
        }
        EXPECT_TRUE(NothingChanged());
        ASSERT_EQ(boxes.m_calls.size(), 2u);
        EXPECT_EQ(boxes.m_calls[1].nType, MB_OK | MB_ICONEXCLAMATION);
        EXPECT_TRUE(boxes.m_calls[1].text.contains(Path("old.ptp")));
    }
    EXPECT_EQ(m_dir.Names(), std::vector<std::string>{"old.ptp"});
    EXPECT_EQ(ScratchDir::Get(m_dir.File("old.ptp")), old);
}

// The main road from the panel: a memory range made into a tape, the tape
// opened in the reader, "Set IPL", PC 1, START; the machine loads the words
// back and halts on the action cell.
TEST_F(ViewLoading, ATapeMadeFromMemoryLoadsItBack)
{
    const std::vector<WORD> words(g_machine.awMemory + 0x200, g_machine.awMemory + 0x280);
    {
        ModalSeam dialogs;
        dialogs.m_inspect = [](QDialog& d) { Enter(d, "200", "27F"); };
        FileDialogSeam files{Path("prog.ptp")};
        Command(ID_MAKE_LOADABLE_TAPE);
    }
    std::fill(g_machine.awMemory, g_machine.awMemory + kMemoryWords, WORD{0xDEAD});
    ASSERT_EQ(m_reader->OpenTape(m_dir.File("prog.ptp")).status, TapeFile::ReadResult::OK);
    {
        MessageBoxSeam boxes{IDOK};
        Command(ID_SET_IPL);
    }
    // As the operator starts a load: a general reset, then PC 1.
    Click(CELL_GRES);
    SetSwitches(1);
    Click(CELL_SETPC);
    ArmWatchdog();
    Click(CELL_START);
    ASSERT_FALSE(m_bWatchdogFired) << "still running at PC " << g_machine.PC;
    EXPECT_FALSE(g_machine.RUN);
    EXPECT_EQ(g_machine.PC, 0x60);
    EXPECT_EQ(std::vector<WORD>(g_machine.awMemory + 0x200, g_machine.awMemory + 0x280), words);
    EXPECT_EQ(g_machine.awMemory[0x1FF], 0xDEAD);
    EXPECT_EQ(g_machine.awMemory[0x280], 0xDEAD);
}

}  // namespace
