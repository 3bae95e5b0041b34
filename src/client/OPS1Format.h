#pragma once

#include <cstdint>

// Layout constants of the "OPS1" save format shared by its writer and reader.
constexpr int OPS1_HEADER_SIZE = 12;     // "OPS1", version, cell size, cells wide, cells high, document size
constexpr uint8_t OPS1_VERSION = 84;     // written, and the newest one read
constexpr int OPS1_BINARY_SUBTYPE = 128; // user-defined BSON binary
constexpr int OPS1_MAX_RECORD = 23;      // bytes of the largest particle record

// The declared size of the decompressed document is refused above this before any
// allocation: a full world of the largest records needs less than half of it.
constexpr uint32_t OPS1_MAX_DOCUMENT = 16u << 20;

// Field descriptor bits of a particle record.
constexpr unsigned OPS1_TEMP_WIDE = 0x0001;   // 2 bytes of kelvin, else 1 signed byte from 294.15 K
constexpr unsigned OPS1_LIFE = 0x0002;        // life bits 0-7
constexpr unsigned OPS1_LIFE_WIDE = 0x0004;   // life bits 8-15
constexpr unsigned OPS1_TMP = 0x0008;         // tmp bits 0-7
constexpr unsigned OPS1_TMP_WIDE = 0x0010;    // tmp bits 8-15
constexpr unsigned OPS1_CTYPE = 0x0020;       // ctype bits 0-7
constexpr unsigned OPS1_DCOLOUR = 0x0040;     // 4 bytes, alpha first
constexpr unsigned OPS1_VX = 0x0080;          // 1 byte, (b - 127) / 16
constexpr unsigned OPS1_VY = 0x0100;
constexpr unsigned OPS1_CTYPE_WIDE = 0x0200;  // ctype bits 24-31, 16-23, 8-15
constexpr unsigned OPS1_TMP2 = 0x0400;        // tmp2 bits 0-7
constexpr unsigned OPS1_TMP2_WIDE = 0x0800;   // tmp2 bits 8-15
constexpr unsigned OPS1_TMP_WIDER = 0x1000;   // tmp bits 24-31, then 16-23
