// Which click sounds for what, none while Sound is off, and the command.
#include "PanelFixture.h"
#include "res/resource.h"

using Sounds = PanelTest;

// Each case's action runs in order, and the sound ids recorded in m_sounds must match its list
// exactly, in order; an empty list means the action is silent. The cases share panel state, so
// their order matters.
TEST_F(Sounds, EachControlPlaysItsClick)
{
    const RECT& knob = m_view->ControlRect(CELL_KNOB);
    const struct {
        const char* name;
        std::function<void()> act;
        std::vector<int> heard;
    } cases[] = {
        {"switch on, off", [&] { Click(CELL_SWITCH0); Click(CELL_SWITCH0); }, {IDR_WAVE_ON, IDR_WAVE_OFF}},
        {"ICSP on, off", [&] { Click(CELL_ICSP); Click(CELL_ICSP); }, {IDR_WAVE_ON, IDR_WAVE_OFF}},
        {"SFSP on, off", [&] { Click(CELL_SFSP); Click(CELL_SFSP); }, {IDR_WAVE_ON, IDR_WAVE_OFF}},
        {"momentary buttons", [&] {
             Click(CELL_RDM); Click(CELL_WRM); Click(CELL_STOP); Click(CELL_GRES); Click(CELL_SETPC);
         }, {IDR_WAVE_ON, IDR_WAVE_ON, IDR_WAVE_ON, IDR_WAVE_ON, IDR_WAVE_ON}},
        {"START while running", [&] { g_machine.RUN = TRUE; Click(CELL_START); g_machine.RUN = FALSE; },
         {IDR_WAVE_ON}},
        {"lock and unlock", [&] { Click(CELL_LEFT_KEY); Click(CELL_LEFT_KEY); }, {IDR_WAVE_KEY, IDR_WAVE_KEY}},
        {"knob right, left", [&] {
             // Clicks 2 pixels inside the knob's right edge, then its left edge; the next case
             // relies on the knob being left at its left stop.
             ClickAt({knob.right - 2, knob.top + 20}); ClickAt({knob.left + 2, knob.top + 20});
         }, {IDR_WAVE_KEY, IDR_WAVE_KEY}},
        {"knob at its stop", [&] { ClickAt({knob.left + 2, knob.top + 20}); }, {}},
        {"knob middle", [&] { ClickAt({knob.left + 22, knob.top + 20}); }, {}},
        {"right key", [&] { Click(CELL_RIGHT_KEY); }, {}},
        {"a lamp", [&] { Click(CELL_RUN); }, {}},
        {"typed key", [&] { m_view->OnTtyKey('A'); }, {IDR_WAVE_KEY}},
    };
    for (const auto& c : cases) {
        // Cleared before each case, so only that case's sounds are compared.
        m_sounds.clear();
        c.act();
        EXPECT_EQ(m_sounds, c.heard) << c.name;
    }
    // With Sound off, the same clicks act in silence.
    m_view->OnCommand(ID_SOUND);
    // Sound starts on, so one ID_SOUND turns it off; the loop below means nothing if that failed.
    ASSERT_FALSE(g_machine.bSound);
    for (const auto& c : cases) {
        m_sounds.clear();
        c.act();
        EXPECT_TRUE(m_sounds.empty()) << c.name;
    }
}

// Each ID_SOUND flips bSound and is handled (true), and the update shows the flag as the check; a
// command the view does not take, such as ID_APP_ABOUT, returns false.
TEST_F(Sounds, SoundCommandTogglesAndShowsItsCheck)
{
    CCmdUI ui(ID_SOUND);
    EXPECT_TRUE(m_view->OnUpdateCommand(ui));
    EXPECT_EQ(ui.m_nCheck, 1);
    EXPECT_TRUE(ui.m_bEnabled);
    EXPECT_TRUE(m_view->OnCommand(ID_SOUND));
    EXPECT_FALSE(g_machine.bSound);
    // The same ui is reused, so this update must overwrite m_nCheck with 0.
    m_view->OnUpdateCommand(ui);
    EXPECT_EQ(ui.m_nCheck, 0);
    EXPECT_TRUE(m_view->OnCommand(ID_SOUND));
    EXPECT_TRUE(g_machine.bSound);
    EXPECT_FALSE(m_view->OnCommand(ID_APP_ABOUT));
}
