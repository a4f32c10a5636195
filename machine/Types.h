#pragma once
// The data model's types: its integers (a BOOL is a 32-bit integer holding 0
// or 1 and is always tested for nonzero) and the machine's enumerations.
#include <cstdint>

using BYTE = std::uint8_t;
using WORD = std::uint16_t;
using BOOL = std::int32_t;
using UINT = std::uint32_t;

#ifndef TRUE
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif

// What one executor call tells the run loop.
enum ExecResult : int {
    EXEC_NEXT = 0,     // done; the run loop adds 1 to PC
    EXEC_JUMPED = 1,   // PC already holds the next address
    EXEC_STOP = 2,     // cycle stop: the instruction is not finished
    EXEC_HALT = -1,    // halt
};

// The values of nMajorState, as the state lamps show them.
enum MajorState : int {
    MS_RESET = 0,
    MS_FET = 1,
    MS_IND = 2,
    MS_EX1 = 3,
    MS_EX2 = 4,
    MS_MAN = 5,
    MS_INT = 6,   // never entered; its lamp lights only in the lamp test
    MS_DSC = 7,
};

// The device numbers of input/output words; device d owns bit d - 1 of
// byIoReady and byIoBusy.
enum IoDevice : int {
    IO_PTR = 1,
    IO_HTP = 2,
    IO_TTY_IN = 3,
    IO_TTY_OUT = 4,
};

// The bit of a device in byIoReady and byIoBusy.
constexpr std::uint8_t DeviceBit(int device) { return static_cast<std::uint8_t>(1u << (device - 1)); }
