#pragma once
// The data model's integer types: a BOOL is a 32-bit integer holding 0 or 1
// and is always tested for nonzero.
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
