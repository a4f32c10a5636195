#pragma once
// Resource and command numbers. Commands keep the numbers the menus, tool
// bars and prompt strings are keyed by.

// Panel artwork, lamps, buttons, knob and keys.
#define IDB_PANEL 131
#define IDB_BUTTON_BEIGE_RING 132
#define IDB_KNOB_EC 133
#define IDB_KNOB_AC 134
#define IDB_KNOB_MB 135
#define IDB_KNOB_MA 136
#define IDB_KNOB_PC 137
#define IDB_LAMP_RED 138
#define IDB_LAMP_ORANGE 139
#define IDB_LAMP_OFF 140
#define IDB_LAMP_BLUE 141
#define IDB_BUTTON_WHITE 142
#define IDB_BUTTON_WHITE_RING 143
#define IDB_BUTTON_BEIGE 144
#define IDB_KEY_HORIZONTAL 145
#define IDB_KEY_VERTICAL 146

// Sounds and cursors.
#define IDR_WAVE_KEY 152
#define IDR_WAVE_ON 157
#define IDR_WAVE_OFF 158
#define IDC_KNOB_LEFT 104
#define IDC_KNOB_RIGHT 147

// Tape panels and their controls.
#define IDC_TAPE_NEW_TAPE 1000
#define IDC_TAPE_ON 1001
#define IDC_TAPE_RUB_OUT 1002
#define IDC_TAPE_DISPLAY 1003
#define IDC_TAPE_SCROLL 1004
#define IDC_TAPE_CUT_SAVE 1005
#define IDC_PTR_SCROLL 1009
#define IDC_PTR_OPEN_TAPE 1010
#define IDC_PTR_DISPLAY 1011
#define IDC_HTP_DISPLAY 1012
#define IDC_HTP_SCROLL 1013
#define IDC_HTP_NEW_TAPE 1014
#define IDC_HTP_CUT_SAVE 1015
#define IDC_HTP_PUNCH_SL 1017

// Commands of the class library's standard set.
#define ID_FILE_NEW 57600
#define ID_FILE_OPEN 57601
#define ID_FILE_SAVE 57603
#define ID_FILE_SAVE_AS 57604
#define ID_FILE_PRINT_SETUP 57606
#define ID_FILE_PRINT 57607
#define ID_FILE_PRINT_DIRECT 57608
#define ID_FILE_PRINT_PREVIEW 57609
#define ID_FILE_MRU_FILE1 57616
#define ID_EDIT_COPY 57634
#define ID_EDIT_CUT 57635
#define ID_EDIT_PASTE 57637
#define ID_EDIT_UNDO 57643
#define ID_APP_ABOUT 57664
#define ID_APP_EXIT 57665
#define ID_NEXT_PANE 57680
#define ID_PREV_PANE 57681
#define AFX_IDW_TOOLBAR 59392
#define AFX_IDW_STATUS_BAR 59393

// The machine's own commands.
#define ID_VIEW_UI_THEME 303
#define ID_OPEN_MEMORY_IMAGE 308
#define ID_SAVE_MEMORY_IMAGE 309
#define ID_CLEAR_MEMORY 312
#define ID_SET_IPL 313
#define ID_VIEW_MACHINE_TOOLBAR 320
#define ID_SOUND 321
#define ID_MAKE_LOADABLE_TAPE 323
#define ID_VIEW_MTR 1017
#define ID_VIEW_MENUBAR 1019
#define ID_VIEW_TTY 1020
#define ID_VIEW_PTR 1021
#define ID_VIEW_HTP 1023
#define ID_THEME_LIST_PLACEHOLDER 29999

// The application shell: one command per UI theme from here on, in the
// theme switcher's order.
#define ID_THEME_FIRST 30000

// The loadable-tape dialog's controls.
#define IDC_INITIAL 1018
#define IDC_FINAL 1019
#define IDC_LABEL_ADDRESS 1020
#define IDC_LABEL_INITIAL 1021
#define IDC_LABEL_FINAL 1022
#define IDC_BRANCH 1023
#define IDC_HALT 1024
#define IDC_CODE 1025
#define IDC_G 1026
#define IDC_LABEL_G 1027
#define IDC_EXECUTION_GROUP 1028
#define IDC_CODE_VALUE 1029
#define IDC_INDIRECT 1030
#define IDC_PAGE 1031
