#pragma once
// The panel cells by name: the 84 cells are numbered as the layout table
// builds them, lamps first, then the switches, buttons, knob and keys.
enum PanelCell : int {
    CELL_FET = 0,             // the seven state lamps, FET first
    CELL_OP4 = 7,             // first lamp of the second row
    CELL_DISPLAY15 = 22,      // DATA DISPLAY, bit 15 first
    CELL_RUN = 38,
    CELL_SWITCH_LAMP0 = 39,   // the lamps above the data switches
    CELL_ICSP_LAMP = 55,
    CELL_SFSP_LAMP = 56,
    CELL_SWITCH0 = 57,        // DATA SW, leftmost first
    CELL_ICSP = 73,
    CELL_SFSP,
    CELL_RDM,
    CELL_WRM,
    CELL_STOP,
    CELL_GRES,
    CELL_SETPC,
    CELL_START,
    CELL_KNOB,
    CELL_LEFT_KEY,
    CELL_RIGHT_KEY,
};
