/*
 * Tests the virtual machine that loads and runs binary program images. QvmBuilder assembles
 * instructions and data into an image, and Machine loads it, runs it and then reads results from
 * the machine's memory or returns the text of the exception. The cases cover images that must be
 * refused at load, memory accesses that must stop a run, arithmetic at its edges, the instruction
 * budget, and system calls on a small simulation. Test programs leave their results at low
 * addresses, far below the stacks at the top of the image.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstring>
#include <memory>

#include "pim/Diagnostics.h"
#include "pim/qvm/VirtualMachine.h"
#include "simulation/Simulation.h"

using namespace vm;

namespace
{
// Builds images: code, data words at address 0 on, and room for the stacks in the bss.
struct QvmBuilder
{
	std::vector<uint8_t> code;
	// Counts instructions, not bytes. Jump and branch targets use the same numbering, starting at
	// 0.
	int count = 0;
	std::vector<int32_t> data;
	uint32_t bss = 65536;

	// Appends the opcode and as many low-order operand bytes, lowest first, as the machine reports
	// for it. An operand passed for an opcode that takes none is dropped.
	QvmBuilder& op(int opcode, int32_t operand = 0)
	{
		code.push_back(uint8_t(opcode));
		int const size = VirtualMachine::OpcodeOperandSize(opcode);
		for (int k = 0; k < size; k++)
			code.push_back(uint8_t(uint32_t(operand) >> (8 * k)));
		count++;
		return *this;
	}
	// Floats travel as their bit pattern, since the machine has one kind of four-byte stack word.
	QvmBuilder& constant(float f) { return op(CONST, std::bit_cast<int32_t>(f)); }
	// Calls system call `address` with the arguments and stores its result at `to`.
	QvmBuilder& syscall(int address, std::vector<int32_t> args, int32_t to = -1)
	{
		// The destination goes on the stack before the call, so that STORE4 later finds it beneath
		// the result. Address 0 is a valid destination, which is why a negative number means none;
		// then nothing follows the call, and whatever it leaves stays on the stack.
		if (to >= 0)
			op(CONST, to);
		// Outgoing arguments start 8 bytes into the frame: the first goes to 8, the second to 12.
		for (size_t k = 0; k < args.size(); k++)
			op(CONST, args[k]).op(ARG, int32_t(8 + 4 * k));
		op(CONST, address).op(CALL);
		if (to >= 0)
			op(STORE4);
		return *this;
	}
	// Writes eight little-endian header words, then code and data. The header takes 32 bytes, so
	// code starts at 32 and data at 32 plus the code size. The order matters to the tests that
	// overwrite a header word by its index.
	std::vector<uint8_t> image() const
	{
		std::vector<uint8_t> out;
		auto word = [&](uint32_t v) {
			for (int k = 0; k < 4; k++)
				out.push_back(uint8_t(v >> (8 * k)));
		};
		uint32_t const dataLength = uint32_t(4 * data.size());
		word(0x12721444);
		word(uint32_t(count));
		word(32);
		word(uint32_t(code.size()));
		word(uint32_t(32 + code.size()));
		word(dataLength);
		word(0);
		word(bss);
		out.insert(out.end(), code.begin(), code.end());
		for (int32_t d : data)
			word(uint32_t(d));
		return out;
	}
	// An entry function with room for six outgoing arguments around the body.
	static QvmBuilder Function() { return std::move(QvmBuilder().op(ENTER, 32)); }
	// The operand has to equal that of the ENTER in Function, or the stack would not return to its
	// start. 32 is 8 bytes plus six arguments of 4.
	QvmBuilder& end() { return op(LEAVE, 32); }
};

// Keeps diagnostics silenced for as long as it lives, so tests that read diagnostic output must
// use a bare VirtualMachine instead.
struct Machine
{
	VirtualMachine vm;
	Machine() { pim::SilenceDiagnostics(true); }
	~Machine() { pim::SilenceDiagnostics(false); }
	void run(const QvmBuilder& b, int argument = 0)
	{
		vm.LoadProgram(b.image());
		vm.Call(argument);
	}
	int32_t word(int address) const
	{
		int32_t w;
		// Copying the bytes avoids an unaligned or wrongly typed read of the byte array.
		std::memcpy(&w, &vm.ram[address], 4);
		return w;
	}
	float decimal(int address) const { return std::bit_cast<float>(word(address)); }
	// The message of what running the program throws; empty when it does not.
	std::string failure(const QvmBuilder& b)
	{
		try
		{
			run(b);
		}
		catch (const std::exception& e)
		{
			return e.what();
		}
		return "";
	}
};

TEST(ImageMachine, BadMagicIsRefused)
{
	VirtualMachine vm;
	std::vector<uint8_t> image = QvmBuilder().image();
	// The magic is stored lowest byte first, so this changes 0x44 to 0x45 and leaves the rest of
	// the header valid.
	image[0] = 0x45;
	testing::internal::CaptureStdout();
	try
	{
		vm.LoadProgram(image);
		FAIL();
	}
	catch (const InvalidProgramException& e)
	{
		EXPECT_STREQ(e.what(), "Could not load program");
	}
	std::string const out = testing::internal::GetCapturedStdout();
	EXPECT_NE(out.find("Invalid magic"), std::string::npos);
}

TEST(ImageMachine, MalformedImagesAreRefused)
{
	// The full image is 38 bytes: 32 of header, 5 for CONST and 1 for POP. Cutting 12 leaves 26,
	// less than a header; cutting 2 removes POP and the last byte of the CONST operand.
	auto truncated = [](size_t cut) {
		std::vector<uint8_t> image = QvmBuilder().op(CONST, 5).op(POP).image();
		image.resize(image.size() - cut);
		return image;
	};
	QvmBuilder withData;
	withData.data = {1, 2, 3};
	std::vector<uint8_t> shortData = withData.image();
	shortData.pop_back();
	// Overwrites one header word by index: 1 is the instruction count, 2 the code offset, and 6
	// the zero written just before the bss size.
	auto header = [](int field, uint32_t value) {
		std::vector<uint8_t> image = QvmBuilder().op(CONST, 5).image();
		std::memcpy(&image[4 * field], &value, 4);
		return image;
	};
	// The data stack alone begins 32768 bytes below the top of the image, so 1024 bytes cannot
	// hold the stacks.
	QvmBuilder small;
	small.bss = 1024;
	QvmBuilder big;
	big.bss = (1 << 20) + 1;
	struct Case
	{
		const char* what;
		std::vector<uint8_t> image;
		const char* message;
	};
	// Branch targets are checked at load, before anything runs: EQ 4 points past a program of
	// three instructions.
	std::vector<Case> const cases = {
		{"empty", {}, "Could not load program"},
		{"header cut short", truncated(12), "Could not load program"},
		{"operand cut short", truncated(2), "Could not load program"},
		{"opcode 60", QvmBuilder().op(60).image(), "Could not load program"},
		{"branch past the end", QvmBuilder().op(CONST, 0).op(CONST, 0).op(EQ, 4).image(), "Could not load program"},
		{"negative branch", QvmBuilder().op(CONST, 0).op(CONST, 0).op(LTF, -3).image(), "Could not load program"},
		{"negative frame", QvmBuilder().op(ENTER, -8).image(), "Could not load program"},
		{"negative copy", QvmBuilder().op(BLOCK_COPY, -4).image(), "Could not load program"},
		{"data cut short", shortData, "Could not load program"},
		{"huge instruction count", header(1, 0x7FFFFFFF), "Could not load program"},
		{"code offset past the end", header(2, 0x10000000), "Could not load program"},
		{"stacks do not fit", small.image(), "Could not load program"},
		{"more than memory", big.image(), "VirtualMachine Out of memory"},
		{"lengths that overflow", header(6, 0xFFFFFFFF), "VirtualMachine Out of memory"},
	};
	for (Case const& c : cases)
	{
		Machine m;
		try
		{
			m.vm.LoadProgram(c.image);
			ADD_FAILURE() << c.what << " was accepted";
		}
		catch (const RuntimeException& e)
		{
			// Catching the base type lets one handler take both the refusals and the out of memory
			// errors; the message tells them apart.
			EXPECT_STREQ(e.what(), c.message) << c.what;
		}
	}
}

TEST(ImageMachine, EveryAccessOutsideTheImageIsRefused)
{
	// Loads and stores of every width share this limit: even a one-byte access at 65533 is
	// refused, although the byte itself lies inside the image.
	int const top = 65536 - 4; // the last word of an image of 65536 bytes
	struct Case
	{
		const char* what;
		QvmBuilder program;
		std::string failure;
	};
	auto load = [](int opcode, int32_t address) {
		return QvmBuilder::Function().op(CONST, address).op(opcode).op(POP).end();
	};
	auto store = [](int opcode, int32_t address) {
		return QvmBuilder::Function().op(CONST, address).op(CONST, 7).op(opcode).end();
	};
	auto copy = [](int32_t to, int32_t from, int32_t n) {
		return QvmBuilder::Function().op(CONST, to).op(CONST, from).op(BLOCK_COPY, n).end();
	};
	std::string const at = "VirtualMachine Access violation at ";
	// An empty failure text means the program must run to its end. The ARG case shows the frame
	// base: 65747 - 255 = 65492, which is 44 bytes below the top. In the case of text without its
	// end, the last word is filled with 0xFF bytes, so no terminating zero is found before the
	// image ends.
	std::vector<Case> cases = {
		{"LOAD4 of the last word", load(LOAD4, top), ""},
		{"LOAD4 one further", load(LOAD4, top + 1), at + std::to_string(top + 1)},
		{"LOAD1 at the same limit", load(LOAD1, top + 1), at + std::to_string(top + 1)},
		{"LOAD2 far out", load(LOAD2, 1 << 20), at + std::to_string(1 << 20)},
		{"LOAD4 negative", load(LOAD4, -4), at + "-4"},
		{"STORE1 of the last word", store(STORE1, top), ""},
		{"STORE1 one further", store(STORE1, top + 1), at + std::to_string(top + 1)},
		{"STORE2 negative", store(STORE2, -1), at + "-1"},
		{"STORE4 far out", store(STORE4, 0x7FFFFFFF), at + std::to_string(0x7FFFFFFF)},
		{"BLOCK_COPY inside", copy(0, 100, 64), ""},
		{"BLOCK_COPY past the end", copy(top - 8, 0, 64), "VirtualMachine Access violation"},
		{"BLOCK_COPY from below 0", copy(0, -4, 8), "VirtualMachine Access violation"},
		// The entry frame lies just below the image's top: 255 bytes above it is outside.
		{"ARG past the end", QvmBuilder::Function().op(CONST, 1).op(ARG, 255).op(LEAVE, 32), at + "65747"},
		{"text outside", QvmBuilder::Function().syscall(-8, {1 << 21}).end(), at + std::to_string(1 << 21)},
		{"text without its end", QvmBuilder::Function().op(CONST, top).op(CONST, -1).op(STORE4).syscall(-8, {top}).end(),
			at + std::to_string(top)},
		{"a system call argument out of the image", QvmBuilder().op(ENTER, 8).syscall(-4, {}).op(POP).op(LEAVE, 8), ""},
		{"UNDEF", QvmBuilder::Function().op(UNDEF).end(), "VirtualMachine runtime exception"},
		// Pops go on past the stack's start until the top of memory.
		{"POP of an empty stack", QvmBuilder::Function().op(POP).op(CONST, 1).op(JUMP).end(),
			"VirtualMachine Stack underflow"},
	};
	for (Case& c : cases)
	{
		Machine m;
		EXPECT_EQ(m.failure(c.program), c.failure) << c.what;
	}
}

TEST(ImageMachine, ArithmeticAndControl)
{
	Machine m;
	QvmBuilder b = QvmBuilder::Function();
	// Emits code that computes a op b2 and stores the result at address to. The address is pushed
	// first because STORE4 expects it below the value.
	auto result = [&](int32_t to, int32_t a, int32_t b2, int opcode) {
		b.op(CONST, to).op(CONST, a).op(CONST, b2).op(opcode).op(STORE4);
	};
	// Division and remainder by zero yield 0, and so does INT32_MIN with -1, whose quotient does
	// not fit and would be undefined in C++.
	result(0, 7, 0, DIVI);
	result(4, INT32_MIN, -1, DIVI);
	result(8, INT32_MIN, -1, MODI);
	result(12, 7, 0, MODU);
	result(16, -7, 2, DIVI);
	// The unsigned shift brings in zeros: 0xFFFFFFFF >> 28 is 15.
	result(20, -1, 28, RSHU);
	result(24, -16, 34, RSHI); // shifted by 34 mod 32
	result(28, 3, 0, DIVU);
	// Only the low byte 0xFF counts, and as a signed byte it is -1.
	b.op(CONST, 32).op(CONST, 0x1FF).op(SEX8).op(STORE4);
	// Conversion to integer drops the fraction, so -2.75 becomes -2 and not -3; NaN becomes 0.
	b.op(CONST, 36).constant(-2.75f).op(CVFI).op(STORE4);
	b.op(CONST, 40).constant(NAN).op(CVFI).op(STORE4);
	// The frame is 32 bytes long, so offset 32 is the first word beyond it.
	b.op(CONST, 44).op(LOCAL, 32).op(LOAD4).op(STORE4); // the argument above the frame
	m.run(b.end(), 1234);
	EXPECT_EQ(m.word(0), 0);
	EXPECT_EQ(m.word(4), 0);
	EXPECT_EQ(m.word(8), 0);
	EXPECT_EQ(m.word(12), 0);
	EXPECT_EQ(m.word(16), -3);
	EXPECT_EQ(m.word(20), 15);
	EXPECT_EQ(m.word(24), -4);
	EXPECT_EQ(m.word(28), 0);
	EXPECT_EQ(m.word(32), -1);
	EXPECT_EQ(m.word(36), -2);
	EXPECT_EQ(m.word(40), 0);
	EXPECT_EQ(m.word(44), 1234);
	// The stacks are back where they started, ready for the next call.
	EXPECT_EQ(m.vm.dataStackPointer, 65536 - 32768);
	EXPECT_EQ(m.vm.returnStackPointer, 65536);
	// A finished run leaves the counter one past instructionCount.
	EXPECT_EQ(m.vm.programCounter, m.vm.instructionCount + 1);
}

TEST(ImageMachine, AnEndlessLoopEndsAtTheBudget)
{
	Machine m;
	m.vm.instructionBudget = 100000;
	// CONST is instruction 1 and JUMP is 2, so the jump returns to the CONST forever and the LEAVE
	// is not reached.
	QvmBuilder b = QvmBuilder::Function().op(CONST, 1).op(JUMP);
	EXPECT_EQ(m.failure(b.end()), "VirtualMachine instruction budget exhausted");
	// Jumping to the end of the code ends the run.
	Machine n;
	QvmBuilder end = QvmBuilder::Function();
	// Instruction 4 is the LEAVE added by end(), after ENTER 0, CONST 1, JUMP 2 and UNDEF 3;
	// running the UNDEF would raise an exception.
	end.op(CONST, 4).op(JUMP).op(UNDEF);
	EXPECT_EQ(n.failure(end.end()), "");
}

TEST(ImageMachine, SystemCallsOnASmallWorld)
{
	auto sim = std::make_unique<Simulation>();
	int const dust = sim->CreatePart(-1, 10, 20, PT_DUST);
	int const water = sim->CreatePart(-1, 30, 20, PT_WATR);
	int const metal = sim->CreatePart(-1, 50, 20, PT_METL);
	ASSERT_GE(metal, 0);
	auto f = [](float v) { return std::bit_cast<int32_t>(v); };
	QvmBuilder b = QvmBuilder::Function();
	b.syscall(-1, {f(0.5f)}, 0).syscall(-2, {f(0.5f)}, 4).syscall(-3, {f(1.0f), f(-1.0f)}, 8);
	b.syscall(-4, {f(2.0f)}, 12).syscall(-5, {f(-1.5f)}, 16).syscall(-6, {f(-1.5f)}, 20);
	// The second call names x = 700, outside the field, and must report -1 without creating a
	// particle.
	b.syscall(-9, {-1, 70, 70, PT_SAND}, 24).syscall(-9, {-1, 700, 70, PT_SAND}, 28);
	b.syscall(-10, {dust, 10, 20, PT_SAND});
	// The three lookups hit the water particle, an empty cell and a place outside the field; the
	// last two both give 0.
	b.syscall(-11, {30, 20}, 32).syscall(-11, {31, 20}, 36).syscall(-11, {-1, 20}, 40);
	b.syscall(-12, {30, 20, 0});
	// An index beyond the particle array must be ignored, not used.
	b.syscall(-13, {metal}).syscall(-13, {NPART + 3});
	b.syscall(-8, {100}).syscall(-7, {100});
	b.op(CONST, 44).op(CONST, 1).op(STORE4); // not reached: -7 stopped the run
	b.data.resize(40);
	// Word 25 of the data is address 100, clear of the results stored at 0 to 44.
	std::memcpy(&b.data[25], "hi\n\0", 4); // the text at address 100

	Machine m;
	m.vm.simulation = sim.get();
	testing::internal::CaptureStdout();
	m.run(b.end());
	std::string const out = testing::internal::GetCapturedStdout();
	// Both calls print the text even though Machine silences diagnostics. The second also ends the
	// run, and does so without an exception, as run would let one through.
	EXPECT_EQ(out, "hi\nhi\n");
	EXPECT_FLOAT_EQ(m.decimal(0), float(std::sin(0.5)));
	EXPECT_FLOAT_EQ(m.decimal(4), float(std::cos(0.5)));
	EXPECT_FLOAT_EQ(m.decimal(8), float(std::atan2(1.0, -1.0)));
	EXPECT_FLOAT_EQ(m.decimal(12), float(std::sqrt(2.0)));
	EXPECT_EQ(m.decimal(16), -2.0f);
	EXPECT_EQ(m.decimal(20), -1.0f);
	int const made = m.word(24);
	ASSERT_GE(made, 0);
	EXPECT_EQ(sim->parts[made].type, PT_SAND);
	EXPECT_EQ(m.word(28), -1);
	EXPECT_EQ(sim->parts[dust].type, PT_SAND);
	// A lookup returns the particle index shifted left by 8 with the type in the low byte.
	EXPECT_EQ(uint32_t(m.word(32)), (uint32_t(water) << 8) | PT_WATR);
	EXPECT_EQ(m.word(36), 0);
	EXPECT_EQ(m.word(40), 0);
	// The map is indexed by row first, so [20][30] is the cell at x = 30, y = 20.
	EXPECT_EQ(sim->partMap[20][30], 0u);
	EXPECT_EQ(sim->parts[water].type, 0);
	EXPECT_EQ(sim->parts[metal].type, 0);
	EXPECT_EQ(m.word(44), 0);
}

TEST(ImageMachine, JumpToANegativeAddressIsASystemCall)
{
	Machine m;
	QvmBuilder b = QvmBuilder::Function();
	// A return address for the call, then the jump into system call -4 with the argument.
	int const after = 8;
	// The 8 pushed first is the address for the result and waits on the stack until the STORE4 at
	// instruction 8.
	b.op(CONST, 2 * 4).op(CONST, std::bit_cast<int32_t>(9.0f)).op(ARG, 8); // 1, 2, 3
	// A jump pushes no return address as CALL does, so the program supplies one beneath the
	// target. The system call takes it and continues at instruction 8 with the square root of 9 on
	// the stack.
	b.op(CONST, after).op(CONST, -4).op(JUMP);                               // 4, 5, 6
	b.op(UNDEF);                                                             // 7: skipped
	b.op(STORE4);                                                            // 8
	m.run(b.end());
	EXPECT_EQ(m.decimal(8), 3.0f);
}
}
