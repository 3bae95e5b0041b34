/*
 * Decodes a program image into an instruction list plus a memory block, then interprets it.
 * LoadProgram must succeed before Call does anything; Call builds the outermost frame and RunLoop
 * steps the program counter, handing instructions to Execute and negative addresses to SystemCall.
 * Operands travel on the data stack, frames and call arguments on the return stack; both live in
 * ram, grow downward and move through Push and Pop. The program halts when its counter reaches or
 * passes the instruction count.
 */
#include "pim/qvm/VirtualMachine.h"

#include <bit>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ostream>
#include <string>

#include "pim/Diagnostics.h"
#include "simulation/Simulation.h"

namespace vm
{
namespace
{
constexpr int HeaderWords = 8; // magic, instruction count, code offset and length, data offset and
                               // length, literal length, bss length

// Reads the image front to back; running past its end is a malformed image.
struct Reader
{
	const std::vector<uint8_t>& bytes;
	size_t at = 0;

	uint32_t Byte()
	{
		if (at >= bytes.size())
			throw InvalidProgramException();
		return bytes[at++];
	}
	uint32_t Word()
	{
		// The first test keeps the unsigned subtraction in the second from wrapping.
		if (at > bytes.size() || bytes.size() - at < 4)
			throw InvalidProgramException();
		uint32_t v;
		std::memcpy(&v, &bytes[at], 4);
		at += 4;
		return v;
	}
	// Forward only: an offset behind the reader is where it already is.
	void SkipTo(uint32_t offset)
	{
		if (offset > bytes.size())
			throw InvalidProgramException();
		if (offset > at)
			at = offset;
	}
	void Copy(uint8_t* to, uint32_t length)
	{
		if (at > bytes.size() || bytes.size() - at < length)
			throw InvalidProgramException();
		std::memcpy(to, &bytes[at], length);
		at += length;
	}
};

// Stack words carry no type; the opcode decides whether the same 32 bits are read as an integer or
// a float.
float AsFloat(int32_t w)
{
	return std::bit_cast<float>(w);
}

int32_t AsWord(float f)
{
	return std::bit_cast<int32_t>(f);
}

// Float to int truncating toward zero; NaN gives 0 and out-of-range values the nearest limit.
int32_t Truncate(float f)
{
	if (!(f == f))
		return 0;
	// 2147483648 is exactly representable as a float and INT32_MAX is not, so the limit is tested
	// with >=. Converting a value outside the int range would be undefined.
	if (f >= 2147483648.0f)
		return INT32_MAX;
	if (f <= -2147483648.0f)
		return INT32_MIN;
	return int32_t(f);
}

// Callers compute in unsigned arithmetic, which wraps, where signed overflow would be undefined:
// INT32_MAX + 1 becomes INT32_MIN.
int32_t Wrap(uint32_t v)
{
	return int32_t(v);
}

// Operands the loader checks: branch targets inside the code or just past it, frame sizes
// within the return stack, copies of a non-negative size.
bool OperandValid(const Instruction& in, int instructionCount)
{
	int32_t const n = in.operand;
	// Relies on the branch opcodes being contiguous in Opcode. A target equal to the count is
	// allowed because RunLoop halts there.
	if (in.opcode >= EQ && in.opcode <= GEF)
		return n >= 0 && n <= instructionCount;
	switch (in.opcode)
	{
	case ENTER:
	case LEAVE: return n >= 0 && n <= VirtualMachine::ReturnStackSize;
	case BLOCK_COPY: return n >= 0;
	default: return true;
	}
}

// Compares one pair of words as signed, unsigned or float. With a = -1 and b = 1, LTI holds but
// LTU does not, since -1 reads as 4294967295. If either float is NaN, EQF is the only float test
// that holds.
bool Branch(int opcode, int32_t a, int32_t b)
{
	uint32_t const ua = uint32_t(a), ub = uint32_t(b);
	float const fa = AsFloat(a), fb = AsFloat(b);
	switch (opcode)
	{
	case EQ: return a == b;
	case NE: return a != b;
	case LTI: return a < b;
	case LEI: return a <= b;
	case GTI: return a > b;
	case GEI: return a >= b;
	case LTU: return ua < ub;
	case LEU: return ua <= ub;
	case GTU: return ua > ub;
	case GEU: return ua >= ub;
	case EQF: return !(fa < fb || fa > fb); // an unordered pair counts as equal
	case NEF: return fa < fb || fa > fb;
	case LTF: return fa < fb;
	case LEF: return fa <= fb;
	case GTF: return fa > fb;
	default: return fa >= fb; // GEF
	}
}

// The integer and float operations of two operands; b was on top.
int32_t Binary(int opcode, int32_t a, int32_t b)
{
	uint32_t const ua = uint32_t(a), ub = uint32_t(b);
	// The two signed divisions C++ leaves undefined, by zero and INT32_MIN by -1; quotient and
	// remainder are then 0.
	bool const undefinedSigned = b == 0 || (a == INT32_MIN && b == -1);
	switch (opcode)
	{
	case ADD: return Wrap(ua + ub);
	case SUB: return Wrap(ua - ub);
	case DIVI: return undefinedSigned ? 0 : a / b;
	case DIVU: return ub == 0 ? 0 : Wrap(ua / ub);
	case MODI: return undefinedSigned ? 0 : a % b;
	case MODU: return ub == 0 ? 0 : Wrap(ua % ub);
	case MULI:
	case MULU: return Wrap(ua * ub);
	case BAND: return a & b;
	case BOR: return a | b;
	case BXOR: return a ^ b;
	// Only the low five bits of the count are used, so a shift by 33 shifts by 1; C++ leaves
	// shifts of 32 or more undefined.
	case LSH: return Wrap(ua << (ub & 31));
	// The signed shift keeps the sign, so -8 shifted by 1 is -4; RSHU fills with zeros and gives
	// 0x7FFFFFFC.
	case RSHI: return a >> (ub & 31);
	case RSHU: return Wrap(ua >> (ub & 31));
	case ADDF: return AsWord(AsFloat(a) + AsFloat(b));
	case SUBF: return AsWord(AsFloat(a) - AsFloat(b));
	case DIVF: return AsWord(AsFloat(a) / AsFloat(b));
	default: return AsWord(AsFloat(a) * AsFloat(b)); // MULF
	}
}

int32_t Unary(int opcode, int32_t a)
{
	switch (opcode)
	{
	// The low byte is taken as signed: 0x7F stays 127 and 0xFF becomes -1.
	case SEX8: return int32_t(int8_t(a & 0xFF));
	case SEX16: return int32_t(int16_t(a & 0xFFFF));
	case NEGI: return Wrap(0u - uint32_t(a));
	case BCOM: return ~a;
	// Flips just the sign bit, so 0 becomes -0 and a NaN stays a NaN.
	case NEGF: return Wrap(uint32_t(a) ^ 0x80000000u);
	case CVIF: return AsWord(float(a));
	default: return Truncate(AsFloat(a)); // CVFI
	}
}
}

VirtualMachine::VirtualMachine() : ram(RamSize, 0) {}

VirtualMachine::~VirtualMachine() = default;

// LoadProgram uses this to find where the next instruction begins, so a wrong size here would
// misread all the code after it.
int VirtualMachine::OpcodeOperandSize(int opcode)
{
	switch (opcode)
	{
	case ENTER:
	case LEAVE:
	case CONST:
	case LOCAL:
	case BLOCK_COPY: return 4;
	case ARG: return 1;
	default: return opcode >= EQ && opcode <= GEF ? 4 : 0;
	}
}

int VirtualMachine::LoadProgram(const std::vector<uint8_t>& image)
{
	std::ostream& out = pim::DiagnosticOut();
	out << "Loading file...\n";
	Reader reader{image};
	// The size test comes first so that an image under four bytes also gets the magic message
	// instead of failing inside Word.
	if (image.size() < 4 || int32_t(reader.Word()) != Magic)
	{
		out << "Invalid magic";
		throw InvalidProgramException();
	}
	out << "Magic OK\n";
	// One less than HeaderWords because the magic word is already consumed.
	uint32_t header[HeaderWords - 1];
	for (uint32_t& field : header)
		field = reader.Word();
	uint32_t const count = header[0], codeOffset = header[1], dataOffset = header[3];
	uint32_t const dataLength = header[4], literalLength = header[5], bssLength = header[6];

	out << "Searching for .code @ " << codeOffset << " from " << reader.at << "\n";
	reader.SkipTo(codeOffset);
	// Every instruction takes at least its opcode byte.
	if (count > image.size() - reader.at)
		throw InvalidProgramException();
	// The count has just been limited by the bytes left, so an absurd count fails before memory is
	// reserved for it.
	std::vector<Instruction> code(count, Instruction{0, 0});
	for (Instruction& in : code)
	{
		in.opcode = int32_t(reader.Byte());
		// Read from an unsigned byte, so the opcode cannot be negative and one upper bound is
		// enough.
		if (in.opcode >= OPCODE_COUNT)
			throw InvalidProgramException();
		int const size = OpcodeOperandSize(in.opcode);
		in.operand = size == 4 ? int32_t(reader.Word()) : size == 1 ? int32_t(reader.Byte()) : 0;
		if (!OperandValid(in, int(count)))
			throw InvalidProgramException();
	}
	out << "After loading code: at " << reader.at << ", should be " << (uint64_t(codeOffset) + header[2]) << "\n";
	out << "Searching for .data @ " << dataOffset << " from " << reader.at << "\n";
	reader.SkipTo(dataOffset);

	// Summed in 64 bits, because three 32-bit lengths could wrap to a small total and pass the
	// limit below.
	uint64_t const size = uint64_t(dataLength) + literalLength + bssLength;
	if (size > uint64_t(ramSize))
		throw OutOfMemoryException();
	// The return stack is the image's top 32 KiB, the data stack right below it.
	if (size < uint64_t(ReturnStackSize))
		throw InvalidProgramException();
	// Starts zeroed, which is what clears the bss; only data and literals are copied in.
	std::vector<uint8_t> memory(RamSize, 0);
	reader.Copy(memory.data(), dataLength);
	out << "Loading .lit\n";
	reader.Copy(memory.data() + dataLength, literalLength);
	out << "Allocating .bss " << bssLength << " (" << std::hex << std::uppercase << bssLength << std::dec
		<< std::nouppercase << ") bytes\n";

	// State changes from here on, after the checks that can refuse the image, so a refused image
	// leaves the previously loaded program in place.
	ram = std::move(memory);
	instructions = std::move(code);
	instructionCount = int(count);
	imageSize = int(size);
	freeBytes = ramSize - 4 - imageSize;
	out << "VM hunk has " << freeBytes << " of " << ramSize << " bytes free (RAM = " << ramSize << " B).\n";
	// For an image of 40000 bytes the data stack starts at 7232 and the return stack at 40000. The
	// minimum size checked above keeps the first from going negative.
	dataStackPointer = imageSize - ReturnStackSize;
	returnStackPointer = imageSize;
	// One past the count is the halt address; Call later passes this value on as the entry
	// function's return address.
	programCounter = instructionCount + 1;
	return 1;
}

// Moves the given stack pointer down four bytes and writes there, so the pointer rests on the top
// word. A pointer under 4 has no room left below it.
void VirtualMachine::Push(int& pointer, int32_t word)
{
	if (pointer < 4 || pointer > ramSize)
		throw StackOverflowException();
	pointer -= 4;
	std::memcpy(&ram[pointer], &word, 4);
}

int32_t VirtualMachine::Pop(int& pointer)
{
	if (pointer < 0 || pointer + 4 >= ramSize)
		throw StackUnderflowException();
	int32_t word;
	std::memcpy(&word, &ram[pointer], 4);
	pointer += 4;
	return word;
}

void VirtualMachine::CheckAddress(int64_t address) const
{
	// Demands room for a whole word, even for one- and two-byte accesses. With an image of 40000
	// bytes, 39996 passes and 39997 throws.
	if (address < 0 || address > int64_t(imageSize) - 4)
		throw AccessViolationException(address);
}

int32_t VirtualMachine::LoadWord(int64_t address) const
{
	CheckAddress(address);
	int32_t word;
	std::memcpy(&word, &ram[size_t(address)], 4);
	return word;
}

int32_t VirtualMachine::Argument(int i) const
{
	// Numbering starts at 1, which lies at returnStackPointer + 8, above the two fixed words Enter
	// leaves on top. System calls make no frame, so this reads the caller's.
	return LoadWord(int64_t(returnStackPointer) + 4 + 4 * i);
}

// The zero-terminated text at the address; it must lie in the image, terminator included.
std::string VirtualMachine::TextAt(int32_t address) const
{
	CheckAddress(address);
	const uint8_t* begin = &ram[size_t(address)];
	// The search stops at the image's end, so text without a terminator throws instead of running
	// on into the rest of ram.
	const void* end = std::memchr(begin, 0, size_t(imageSize - address));
	if (!end)
		throw AccessViolationException(address);
	return std::string(reinterpret_cast<const char*>(begin), static_cast<const uint8_t*>(end) - begin);
}

// Moves the return address that CALL left on the data stack into a new frame. A size of 16 pushes
// two zeroed local words, the return address and a zero, 16 bytes in all; a size of 8 has no
// locals.
void VirtualMachine::Enter(int32_t frameSize)
{
	for (int k = 0; k < (frameSize - 8) / 4; k++)
		Push(returnStackPointer, 0);
	Push(returnStackPointer, Pop(dataStackPointer));
	Push(returnStackPointer, 0);
}

// Undoes Enter in reverse and needs the same size, or the caller's frame is lost. A result stays
// on the data stack.
void VirtualMachine::Leave(int32_t frameSize)
{
	Pop(returnStackPointer);
	programCounter = Pop(returnStackPointer);
	for (int k = 0; k < (frameSize - 8) / 4; k++)
		Pop(returnStackPointer);
}

void VirtualMachine::Stop()
{
	// Takes effect when RunLoop next tests the counter; the current step still finishes.
	programCounter = instructionCount + 1;
}

int VirtualMachine::SystemCall(int address)
{
	// Popped before the call does its work, so that results land where the return address was and
	// Stop can still override the counter. Calls without a result push nothing.
	programCounter = Pop(dataStackPointer);
	auto pushFloat = [&](double v) { Push(dataStackPointer, AsWord(float(v))); };
	auto floatArgument = [&](int i) { return double(AsFloat(Argument(i))); };
	Simulation* const sim = simulation;
	switch (address)
	{
	case -1: pushFloat(std::sin(floatArgument(1))); break;
	case -2: pushFloat(std::cos(floatArgument(1))); break;
	case -3: pushFloat(std::atan2(floatArgument(1), floatArgument(2))); break;
	case -4: pushFloat(std::sqrt(floatArgument(1))); break;
	case -5: pushFloat(std::floor(floatArgument(1))); break;
	case -6: pushFloat(std::ceil(floatArgument(1))); break;
	case -7:
	case -8:
	{
		std::string const text = TextAt(Argument(1));
		std::fwrite(text.data(), 1, text.size(), stdout);
		std::fflush(stdout);
		// The one difference between the two text calls: -7 also halts the program after printing.
		if (address == -7)
			Stop();
		break;
	}
	case -9:
	{
		int32_t const slot = Argument(1), x = Argument(2), y = Argument(3), type = Argument(4);
		// Without a simulation the program receives -1 as the result.
		Push(dataStackPointer, sim ? sim->CreatePart(slot, x, y, type) : -1);
		break;
	}
	case -10:
	{
		int32_t const i = Argument(1), x = Argument(2), y = Argument(3), type = Argument(4);
		if (sim)
			sim->ChangePartType(i, x, y, type);
		break;
	}
	case -11:
	{
		int32_t const x = Argument(1), y = Argument(2);
		// The unsigned casts cover both bounds in one test: -1 becomes 4294967295 and fails.
		// Outside the map the program gets 0.
		bool const inside = sim && uint32_t(x) < uint32_t(XRES) && uint32_t(y) < uint32_t(YRES);
		Push(dataStackPointer, inside ? int32_t(sim->partMap[y][x]) : 0);
		break;
	}
	case -12:
	{
		int32_t const x = Argument(1), y = Argument(2);
		Argument(3); // the third word is read (and checked) but changes nothing
		if (sim)
			sim->DeletePartAt(x, y);
		break;
	}
	case -13:
	{
		int32_t const i = Argument(1);
		if (sim)
			sim->KillPart(i); // refuses indices outside the particle array itself
		break;
	}
	default: break;
	}
	return 1;
}

int VirtualMachine::Call(int argument)
{
	if (imageSize == 0)
		return 0; // nothing loaded
	int const savedData = dataStackPointer, savedReturn = returnStackPointer;
	std::ostream& out = pim::DiagnosticOut();
	Push(dataStackPointer, 0);
	out << "Starting with PC=" << programCounter << ", DP=" << dataStackPointer << ", RP=" << returnStackPointer
		<< " to " << instructionCount << "\n";
	Enter(8);
	Push(returnStackPointer, argument);
	// The counter still holds the halt address here, so the entry function's LEAVE ends the run.
	Push(dataStackPointer, programCounter); // CALL of instruction 0 with the halt address
	programCounter = 0;
	out << "Upon running PC=" << programCounter << ", DP=" << dataStackPointer << ", RP=" << returnStackPointer
		<< "\n";
	RunLoop();
	out << "At finish PC=" << programCounter << ", DP=" << dataStackPointer << ", RP=" << returnStackPointer << "\n";
	// Drops whatever the program left on either stack, so the next Call starts at the same
	// heights.
	dataStackPointer = savedData;
	returnStackPointer = savedReturn;
	Stop();
	return 0;
}

void VirtualMachine::RunLoop()
{
	// A local copy gives each Call the full budget. System calls cost a step as well, and the halt
	// test comes before the charge, so finishing on the last step does not throw.
	int64_t budget = instructionBudget;
	for (;;)
	{
		executedCount++;
		if (programCounter >= instructionCount)
			return;
		if (--budget < 0)
			throw RuntimeException("VirtualMachine instruction budget exhausted");
		if (programCounter < 0)
		{
			SystemCall(programCounter);
			continue;
		}
		// The counter moves on before execution: CALL can then save it as the return address, and
		// branches simply overwrite it.
		Execute(instructions[size_t(programCounter++)]);
	}
}

// Handles branches, two-operand and one-operand groups by opcode range before the switch, so
// reordering Opcode would break the dispatch.
void VirtualMachine::Execute(const Instruction& in)
{
	int& dp = dataStackPointer;
	int const op = in.opcode;
	if (op >= EQ && op <= GEF)
	{
		// The right operand was pushed last and comes off first: pushing 5, then 3, then SUB gives
		// 2.
		int32_t const b = Pop(dp), a = Pop(dp);
		if (Branch(op, a, b))
			programCounter = in.operand;
		return;
	}
	if ((op >= ADD && op <= BXOR) || (op >= LSH && op <= RSHU) || (op >= ADDF && op <= MULF))
	{
		int32_t const b = Pop(dp), a = Pop(dp);
		Push(dp, Binary(op, a, b));
		return;
	}
	if ((op >= SEX8 && op <= NEGI) || op == BCOM || op == NEGF || op == CVIF || op == CVFI)
	{
		Push(dp, Unary(op, Pop(dp)));
		return;
	}
	switch (op)
	{
	// IGNORE is no empty step; like the other two it ends the run with the generic exception.
	case UNDEF:
	case IGNORE:
	case BREAK: throw RuntimeException();
	case ENTER: Enter(in.operand); break;
	case LEAVE: Leave(in.operand); break;
	case CALL:
	{
		int32_t const target = Pop(dp);
		Push(dp, programCounter);
		programCounter = target; // negative: a system call at the next step
		break;
	}
	case PUSH: Push(dp, 0); break;
	case POP: Pop(dp); break;
	case CONST: Push(dp, in.operand); break;
	// Only computes the address; the load or store that uses it does the checking.
	case LOCAL: Push(dp, Wrap(uint32_t(returnStackPointer) + uint32_t(in.operand))); break;
	// A target at or beyond the instruction count halts, and a negative one becomes a system call.
	case JUMP: programCounter = Pop(dp); break;
	case LOAD1:
	case LOAD2:
	case LOAD4:
	{
		int32_t const address = Pop(dp);
		CheckAddress(address);
		// Cleared first, so one- and two-byte loads leave the unread bytes zero; SEX8 and SEX16
		// add the sign where wanted.
		uint32_t word = 0;
		std::memcpy(&word, &ram[size_t(address)], op == LOAD1 ? 1 : op == LOAD2 ? 2 : 4);
		Push(dp, int32_t(word));
		break;
	}
	case STORE1:
	case STORE2:
	case STORE4:
	{
		int32_t const value = Pop(dp), address = Pop(dp);
		CheckAddress(address);
		std::memcpy(&ram[size_t(address)], &value, op == STORE1 ? 1 : op == STORE2 ? 2 : 4);
		break;
	}
	case ARG:
	{
		int32_t const value = Pop(dp);
		// Writes into the current frame, where Argument looks during a system call: operand 8 sets
		// Argument(1).
		int64_t const address = int64_t(returnStackPointer) + in.operand;
		CheckAddress(address);
		std::memcpy(&ram[size_t(address)], &value, 4);
		break;
	}
	case BLOCK_COPY:
	{
		// Held in 64 bits so that adding the length cannot wrap. The ranges may overlap, hence
		// memmove.
		int64_t const source = Pop(dp), destination = Pop(dp), n = in.operand;
		if (source < 0 || destination < 0 || source + n >= imageSize || destination + n >= imageSize)
			throw AccessViolationException(0);
		std::memmove(&ram[size_t(destination)], &ram[size_t(source)], size_t(n));
		break;
	}
	default: break;
	}
}
}
