#pragma once

#include <cstdint>
#include <vector>

#include "pim/qvm/Exceptions.h"

class Simulation;

// An interpreter of images in the published Quake III virtual-machine format (magic
// 0x12721444, 60 opcodes), with a private 1 MiB memory. Loading verifies the whole image;
// every memory access, block copy and system-call pointer is checked against the loaded
// image at run time, both stacks are bounded by memory, and each Call has an instruction
// budget. Thirteen system calls (negative call addresses) give maths, text output and
// particle operations on the attached simulation.
namespace vm
{
enum Opcode : int32_t
{
	UNDEF, IGNORE, BREAK, ENTER, LEAVE, CALL, PUSH, POP, CONST, LOCAL, JUMP,
	EQ, NE, LTI, LEI, GTI, GEI, LTU, LEU, GTU, GEU, EQF, NEF, LTF, LEF, GTF, GEF,
	LOAD1, LOAD2, LOAD4, STORE1, STORE2, STORE4, ARG, BLOCK_COPY, SEX8, SEX16,
	NEGI, ADD, SUB, DIVI, DIVU, MODI, MODU, MULI, MULU, BAND, BOR, BXOR, BCOM,
	LSH, RSHI, RSHU, NEGF, ADDF, SUBF, DIVF, MULF, CVIF, CVFI,
	OPCODE_COUNT,
};

struct Instruction
{
	int32_t opcode;
	int32_t operand; // 1-byte operands zero-extended; 0 when none
};

class VirtualMachine
{
public:
	static constexpr int32_t Magic = 0x12721444;
	static constexpr int RamSize = 1 << 20;
	static constexpr int ReturnStackSize = 32768; // the top of the image; the data stack lies below
	static constexpr int64_t DefaultBudget = 1 << 24;

	std::vector<uint8_t> ram;              // RamSize bytes, cleared; the image's data from address 0
	int ramSize = RamSize;
	int freeBytes = 0;                     // ramSize - 4 - imageSize, for the diagnostic line
	std::vector<Instruction> instructions;
	int instructionCount = 0;
	int imageSize = 0;                     // data + literals + bss: the addressable bytes
	int dataStackPointer = 0;              // DP: top of the operand stack
	int returnStackPointer = 0;            // RP: top of the program stack
	int programCounter = 0;                // PC: next instruction; instructionCount + 1 halts
	int64_t executedCount = 0;             // dispatch steps taken
	int64_t instructionBudget = DefaultBudget; // dispatch steps one Call may take
	Simulation* simulation = nullptr;      // not owned; particle calls do nothing without one

	VirtualMachine();
	virtual ~VirtualMachine();

	// Throws InvalidProgramException (bad magic, a short or malformed image, an operand out
	// of range) or OutOfMemoryException. Returns 1.
	int LoadProgram(const std::vector<uint8_t>& image);
	// Runs the entry function with the argument until it returns; throws on a fault or
	// when the budget runs out. Returns 0.
	int Call(int argument);
	void Stop();
	int SystemCall(int address);
	static int OpcodeOperandSize(int opcode);

private:
	void Push(int& pointer, int32_t word);
	int32_t Pop(int& pointer);
	void CheckAddress(int64_t address) const;
	int32_t LoadWord(int64_t address) const;
	int32_t Argument(int i) const;
	std::string TextAt(int32_t address) const;
	void Enter(int32_t frameSize);
	void Leave(int32_t frameSize);
	void Execute(const Instruction& in);
	void RunLoop();
};
}
