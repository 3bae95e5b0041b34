#pragma once

#include <cstdint>
#include <string>
#include <vector>

class Simulation;

namespace pim
{
// One decoded instruction: operands are patched and split off before the first run.
struct Instruction
{
	int32_t opcode;  // 0..27
	int32_t operand; // 0 for opcodes without one
};

// Why the last run ended.
enum class RunResult
{
	Finished,       // the program counter passed the last instruction
	StackOverflow,  // a push found the 63 words of the data stack full
	StackUnderflow, // a pop found the data stack empty
	OutOfBudget,    // InstructionBudget instructions ran without reaching the end
};

// The machine that runs one loaded "PVM1" program against a simulation. Loading checks
// every operand, so a run never leaves the 1 KiB memory: frame offsets, jump targets and
// field offsets are verified once, the data stack and the instruction count are bounded
// at run time, and particle indices are checked where they are used.
//
// Memory: the data stack grows down from byte 1023 (room for 63 words down to byte 768),
// the call stack grows down from 768; frame offset N is the word at 764 - N.
class VirtualMachine
{
public:
	static constexpr int RamSize = 1024;
	static constexpr int DataStackStart = RamSize - 1;  // 1023: byte 1023 itself is never used
	static constexpr int CallStackStart = RamSize - 256; // 768: also the data stack's floor
	static constexpr int FrameBaseOffset = CallStackStart - 4; // 764
	static constexpr int MaxFrameOffset = FrameBaseOffset;     // offsets 0..764 lie in memory
	static constexpr int MaxPropertyOffset = 52;               // the last word of a particle
	static constexpr int InstructionBudget = 8192;            // per run; a nested neighbour scan needs ~2500

	Simulation* simulation;                 // not owned
	std::vector<Instruction> instructions;  // the decoded code
	int instructionCount = 0;
	std::vector<uint8_t> ram;               // RamSize bytes once loaded, starts cleared
	int ramSize = RamSize;
	int dataStackTop = DataStackStart;      // byte offset of the top data word
	int callStackTop = CallStackStart;      // byte offset of the top call-stack word
	int frameBase = FrameBaseOffset;        // byte offset of frame offset 0
	int programCounter = 0;                 // instruction being executed
	RunResult lastResult = RunResult::Finished;
	uint64_t failedRuns = 0;                // runs that ended with an error, for diagnostics

	explicit VirtualMachine(Simulation* simulation);

	// Resolves the image's macro and property tables against the simulation, patching the
	// image in place, verifies and decodes the code. Throws InvalidProgramException or
	// UnresolvedValueException; the machine is unusable then.
	void LoadProgram(std::vector<uint8_t>& image);

	// Runs from the entry point (an instruction index) until the end of the code, an error
	// or the budget. An error also empties the data stack, so the next run starts clean.
	RunResult Call(int entryPoint);
	RunResult Run();

	// Data and call stack words. Out-of-room pushes and empty pops do nothing (a pop gives 0):
	// these are for callers outside a run, which set up the frame.
	void Push(int32_t word);
	int32_t Pop();
	void PushCallStack(int32_t word);
	int32_t PopCallStack();
	// Back to the call stack's starting position before the arguments of a new run are pushed.
	void ResetCallStack() { callStackTop = CallStackStart; }

	// The x86 templates of the code from the program counter on, one text per machine
	// instruction (hexadecimal bytes, operands left out); nothing is assembled or run.
	// Returns the final program counter.
	int CompileNative(std::vector<std::string>* templates = nullptr);

private:
	bool loaded = false;
};

// A 4-byte literal: a 32-bit integer or float, or empty. Kept for callers that pass
// typed constants around; the machine and the compiler work on plain words.
struct Literal
{
	enum Kind : uint8_t
	{
		Empty,
		Integer,
		Float,
	};
	Kind kind = Empty;
	union
	{
		int32_t integer;
		float decimal;
	};
	Literal() : integer(0) {}
	explicit Literal(int32_t v) : kind(Integer), integer(v) {}
	explicit Literal(float v) : kind(Float), decimal(v) {}
};
}
