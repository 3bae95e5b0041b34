// The interpreter of loaded particle programs. The loader has checked every operand, so
// the loop checks only what depends on run-time values: the data stack's depth, the
// instruction budget, particle indices and pixel coordinates, and division.
#include "pim/VirtualMachine.h"

#include <climits>

#include "pim/Image.h"
#include "simulation/Simulation.h"

namespace pim
{
namespace
{
constexpr int MaxDataDepth = (VirtualMachine::DataStackStart - VirtualMachine::CallStackStart) / 4; // 63

// Per opcode: words it pops, and words on the stack after it minus words before.
struct StackEffect
{
	int8_t pops;
	int8_t growth;
};
constexpr StackEffect Effects[OpcodeCount] = {
	{0, 1},  {1, -1}, {0, 1},  {1, 0},  {1, -1}, {1, 1},  {2, -1}, // load .. add
	{2, -1}, {2, -1}, {2, -1}, {2, -1}, {1, 0},  {4, -3}, {2, -1}, // sub .. transform
	{2, -1}, {1, 1},  {1, 0},  {1, 0},  {2, -2}, {2, -2}, {2, -2}, // getpart .. jumpne
	{2, -2}, {2, -2}, {2, -2}, {2, -2}, {0, 0},  {0, 0},  {0, 0},  // jumpg .. enter
};

inline int32_t Word(const uint8_t* ram, int at)
{
	return int32_t(ReadWord(ram + at));
}

inline void SetWord(uint8_t* ram, int at, int32_t v)
{
	WriteWord(ram + at, uint32_t(v));
}

// Wrapping arithmetic without signed overflow.
inline int32_t Wrap(uint32_t v)
{
	return int32_t(v);
}

// Division and remainder are 0 for a zero divisor and for INT_MIN / -1.
inline int32_t Quotient(int32_t a, int32_t b)
{
	return (b == 0 || (a == INT32_MIN && b == -1)) ? 0 : a / b;
}

inline int32_t Remainder(int32_t a, int32_t b)
{
	return (b == 0 || (a == INT32_MIN && b == -1)) ? 0 : a % b;
}

inline bool ValidIndex(int32_t i)
{
	return uint32_t(i) < uint32_t(NPART);
}

// Truncation toward zero; -1 for a position no int holds.
inline int32_t Truncate(float f)
{
	return (f > -2147483520.0f && f < 2147483520.0f) ? int32_t(f) : -1;
}

inline bool Compare(int opcode, int32_t a, int32_t b)
{
	switch (opcode)
	{
	case OpJumpE: return a == b;
	case OpJumpNE: return a != b;
	case OpJumpG: return a > b;
	case OpJumpGE: return a >= b;
	case OpJumpL: return a < b;
	default: return a <= b;
	}
}

// A field store that keeps the particle array sound: free slots are left alone (their
// life links the free chain), and the type field takes only element ids.
inline void StoreField(Particle& p, int32_t offset, int32_t value)
{
	if (p.type == 0 || (offset == 0 && (value < 1 || value >= PT_NUM)))
		return;
	WriteWord(reinterpret_cast<uint8_t*>(&p) + offset, uint32_t(value));
}
}

VirtualMachine::VirtualMachine(Simulation* simulation) : simulation(simulation) {}

RunResult VirtualMachine::Call(int entryPoint)
{
	programCounter = entryPoint;
	return Run();
}

RunResult VirtualMachine::Run()
{
	if (!loaded)
		return lastResult = RunResult::Finished;
	uint8_t* const mem = ram.data();
	Instruction const* const code = instructions.data();
	Simulation& sim = *simulation;
	int const count = instructionCount;
	int sp = dataStackTop;
	int depth = (DataStackStart - sp) / 4;
	// Kept local: stores into the byte memory could alias the members for the compiler.
	int const base = frameBase;
	int callTop = callStackTop;
	int pc = programCounter;
	int budget = InstructionBudget;
	RunResult result = RunResult::Finished;

	// pc below 0 (a caller's entry point) ends the run like one past the end.
	while (uint32_t(pc) < uint32_t(count))
	{
		if (--budget < 0)
		{
			result = RunResult::OutOfBudget;
			break;
		}
		Instruction const in = code[pc];
		StackEffect const effect = Effects[in.opcode];
		if (depth < effect.pops)
		{
			result = RunResult::StackUnderflow;
			break;
		}
		if (depth + effect.growth > MaxDataDepth)
		{
			result = RunResult::StackOverflow;
			break;
		}
		depth += effect.growth;
		// top is the word on top of the stack, next the one below it.
		int const top = sp;
		int const next = sp + 4;
		pc++;
		switch (in.opcode)
		{
		case OpLoad:
			sp -= 4;
			SetWord(mem, sp, Word(mem, base - in.operand));
			break;
		case OpStore:
			SetWord(mem, base - in.operand, Word(mem, top));
			sp += 4;
			break;
		case OpConst:
			sp -= 4;
			SetWord(mem, sp, in.operand);
			break;
		case OpInc:
			SetWord(mem, top, Wrap(uint32_t(Word(mem, top)) + uint32_t(in.operand)));
			break;
		case OpDiscard:
			sp += 4;
			break;
		case OpDuplicate:
			sp -= 4;
			SetWord(mem, sp, Word(mem, top));
			break;
		case OpAdd:
			SetWord(mem, next, Wrap(uint32_t(Word(mem, next)) + uint32_t(Word(mem, top))));
			sp += 4;
			break;
		case OpSub:
			SetWord(mem, next, Wrap(uint32_t(Word(mem, next)) - uint32_t(Word(mem, top))));
			sp += 4;
			break;
		case OpMul:
			SetWord(mem, next, Wrap(uint32_t(Word(mem, next)) * uint32_t(Word(mem, top))));
			sp += 4;
			break;
		case OpDiv:
			SetWord(mem, next, Quotient(Word(mem, next), Word(mem, top)));
			sp += 4;
			break;
		case OpModulo:
			SetWord(mem, next, Remainder(Word(mem, next), Word(mem, top)));
			sp += 4;
			break;
		case OpNeg:
			SetWord(mem, top, Wrap(0u - uint32_t(Word(mem, top))));
			break;
		case OpCreate:
		{
			// slot, x, y, type from the deepest word up.
			int32_t const type = Word(mem, top), y = Word(mem, top + 4), x = Word(mem, top + 8);
			int32_t const slot = Word(mem, top + 12);
			sp += 12;
			SetWord(mem, sp, sim.CreatePart(slot, x, y, type));
			break;
		}
		case OpTransform:
			sp += 4;
			SetWord(mem, sp, -1);
			break;
		case OpGetPart:
		{
			int32_t const y = Word(mem, top), x = Word(mem, next);
			int32_t found = -1;
			if (uint32_t(x) < uint32_t(XRES) && uint32_t(y) < uint32_t(YRES) && sim.partMap[y][x])
				found = ID(sim.partMap[y][x]);
			sp += 4;
			SetWord(mem, sp, found);
			break;
		}
		case OpGetPos:
		{
			int32_t const i = Word(mem, top);
			int32_t x = -1, y = -1;
			if (ValidIndex(i) && sim.parts[i].type != 0)
			{
				x = Truncate(sim.parts[i].x);
				y = Truncate(sim.parts[i].y);
			}
			SetWord(mem, top, x);
			sp -= 4;
			SetWord(mem, sp, y);
			break;
		}
		case OpKill:
			sim.KillPart(Word(mem, top));
			SetWord(mem, top, 0);
			break;
		case OpLoadProp:
		{
			int32_t const i = Word(mem, top);
			int32_t const v = ValidIndex(i) ? int32_t(ReadWord(reinterpret_cast<const uint8_t*>(&sim.parts[i]) + in.operand))
											: -1;
			SetWord(mem, top, v);
			break;
		}
		case OpStoreProp:
		{
			int32_t const i = Word(mem, top), value = Word(mem, next);
			if (ValidIndex(i))
				StoreField(sim.parts[i], in.operand, value);
			sp += 8;
			break;
		}
		case OpJumpE:
		case OpJumpNE:
		case OpJumpG:
		case OpJumpGE:
		case OpJumpL:
		case OpJumpLE:
			if (Compare(in.opcode, Word(mem, next), Word(mem, top)))
				pc = in.operand;
			sp += 8;
			break;
		case OpJump:
			pc = in.operand;
			break;
		case OpReturn:
			callTop = Wrap(uint32_t(callTop) + uint32_t(in.operand));
			break;
		case OpEnter:
			callTop = Wrap(uint32_t(callTop) - uint32_t(in.operand));
			break;
		}
	}
	programCounter = pc;
	callStackTop = callTop;
	if (result != RunResult::Finished)
	{
		sp = DataStackStart;
		failedRuns++;
	}
	dataStackTop = sp;
	return lastResult = result;
}

void VirtualMachine::Push(int32_t word)
{
	if (!loaded || dataStackTop - 4 < CallStackStart)
		return;
	dataStackTop -= 4;
	SetWord(ram.data(), dataStackTop, word);
}

int32_t VirtualMachine::Pop()
{
	if (!loaded || dataStackTop + 4 > DataStackStart)
		return 0;
	int32_t const v = Word(ram.data(), dataStackTop);
	dataStackTop += 4;
	return v;
}

void VirtualMachine::PushCallStack(int32_t word)
{
	if (!loaded || callStackTop - 4 < 0 || callStackTop > CallStackStart)
		return;
	callStackTop -= 4;
	SetWord(ram.data(), callStackTop, word);
}

int32_t VirtualMachine::PopCallStack()
{
	if (!loaded || callStackTop < 0 || callStackTop + 4 > CallStackStart)
		return 0;
	int32_t const v = Word(ram.data(), callStackTop);
	callStackTop += 4;
	return v;
}
}
