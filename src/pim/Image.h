#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <vector>

// The "PVM1" program image shared by the compiler, the loader and the translator.
//
//   0  "PVM1"
//   4  M: macro table bytes      } each table: entries of {position u32, length u8, name}
//   8  P: property table bytes   } position = byte offset in the code of the operand to fill
//  12  C: code bytes
//  16  macro table, property table, code (opcode byte, then a 4-byte operand for 0-3, 17-27)
//
// Numbers are little-endian; jump targets and entry points count instructions, not bytes.
namespace pim
{
enum Opcode : int32_t
{
	OpLoad = 0,       // push the word at frame offset N
	OpStore = 1,      // pop into frame offset N
	OpConst = 2,      // push N
	OpInc = 3,        // add N to the top word
	OpDiscard = 4,
	OpDuplicate = 5,
	OpAdd = 6,
	OpSub = 7,
	OpMul = 8,
	OpDiv = 9,
	OpModulo = 10,
	OpNeg = 11,
	OpCreate = 12,    // slot, x, y, type -> index or -1
	OpTransform = 13, // two words -> -1
	OpGetPart = 14,   // x, y -> index or -1
	OpGetPos = 15,    // index -> x, y (or -1, -1)
	OpKill = 16,      // index -> 0
	OpLoadProp = 17,  // index -> field at byte offset N
	OpStoreProp = 18, // value, index -> ; field at byte offset N
	OpJumpE = 19,     // a, b -> ; jump to instruction N when a == b
	OpJumpNE = 20,
	OpJumpG = 21,
	OpJumpGE = 22,
	OpJumpL = 23,
	OpJumpLE = 24,
	OpJump = 25,
	OpReturn = 26,    // release N bytes of the call stack
	OpEnter = 27,     // reserve N bytes of the call stack
	OpcodeCount = 28,
};

constexpr uint8_t ImageSignature[4] = {'P', 'V', 'M', '1'};
constexpr size_t ImageHeaderSize = 16;
constexpr size_t TableEntryHeaderSize = 5; // position and name length

// Opcodes 0-3 and 17-27 carry a 4-byte operand; 4-16 none.
constexpr bool HasOperand(int opcode)
{
	return (opcode >= 0 && opcode <= 3) || (opcode >= 17 && opcode <= 27);
}

static_assert(std::endian::native == std::endian::little, "images are read in place as little-endian words");

// The six conditional jumps and the plain one: operand = target instruction.
constexpr bool IsJump(int opcode)
{
	return opcode >= OpJumpE && opcode <= OpJump;
}

inline uint32_t ReadWord(const uint8_t* p)
{
	uint32_t v;
	std::memcpy(&v, p, 4);
	return v;
}

inline void WriteWord(uint8_t* p, uint32_t v)
{
	std::memcpy(p, &v, 4);
}

inline void AppendWord(std::vector<uint8_t>& out, uint32_t v)
{
	uint8_t b[4];
	WriteWord(b, v);
	out.insert(out.end(), b, b + 4);
}
}
