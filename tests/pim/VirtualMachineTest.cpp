/*
 * Builds small bytecode images with ImageBuilder, loads them into the VirtualMachine of a
 * ProgramWorld and checks what a run leaves on the data stack and in the particles. Loading comes
 * first: it checks the image, patches names into operands and decodes the code. A run then
 * receives a particle index and its x and y as arguments. Later tests attach a machine to an
 * element, so that Simulation::Step calls it, and translate a program into native code templates.
 */
#include <climits>

#include "ProgramWorld.h"
#include "pim/ElementPrograms.h"
#include "pim/Errors.h"

using namespace pim;

namespace
{
using Words = std::vector<int32_t>;

TEST(ProgramImage, TablesFillTheirOperandsAndTheCodeDecodes)
{
	ProgramWorld w;
	ImageBuilder b;
	b.element("DEFAULT_PT_DUST").element("DEFAULT_PT_DUST").op(OpConst, 7).field(OpLoadProp, "temp");
	b.field(OpStoreProp, "dcolour").op(OpDiscard);
	std::vector<uint8_t> image = b.image();
	// The extra byte also shifts the end of the image, which is why codeStart below subtracts one
	// more.
	image.push_back(0xEE); // bytes after the code are ignored
	w.machine.LoadProgram(image);

	ASSERT_EQ(w.machine.instructionCount, 6);
	std::vector<std::pair<int, int>> const expected = {
		{OpConst, PT_DUST}, {OpConst, PT_DUST}, {OpConst, 7}, {OpLoadProp, 28}, {OpStoreProp, 52}, {OpDiscard, 0}};
	for (size_t k = 0; k < expected.size(); k++)
	{
		EXPECT_EQ(w.machine.instructions[k].opcode, expected[k].first) << k;
		EXPECT_EQ(w.machine.instructions[k].operand, expected[k].second) << k;
	}
	// The image itself is patched in place.
	size_t const codeStart = image.size() - 1 - b.code.size();
	// The code starts with a one-byte opcode, so the first operand lies at offset 1. LoadProgram
	// writes the resolved element id there, into the caller's own vector.
	EXPECT_EQ(ReadWord(&image[codeStart + 1]), uint32_t(PT_DUST));
	// The memory has 1024 bytes. The call stack ends at 768, and the data stack works between
	// there and 1023, which is 255 bytes or 63 whole words.
	EXPECT_EQ(w.machine.ram.size(), 1024u);
	EXPECT_EQ(w.machine.dataStackTop, 1023);
	EXPECT_EQ(w.machine.callStackTop, 768);
	EXPECT_EQ(w.machine.frameBase, 764);
}

TEST(ProgramImage, EmptyCodeAndShortTablesAreValid)
{
	ProgramWorld w;
	std::vector<uint8_t> image = ImageBuilder().image();
	// A macro table of three bytes holds no entry.
	image[4] = 3;
	// The bytes go right behind the 16 byte header, where the macro table begins. Without them the
	// size of 3 would claim bytes that the image does not have.
	image.insert(image.begin() + 16, {1, 2, 3});
	w.machine.LoadProgram(image);
	EXPECT_EQ(w.machine.instructionCount, 0);
	EXPECT_EQ(w.run(), Words{});
}

TEST(ProgramImage, ElementIdentifiersResolveToTheLastEnabledElement)
{
	ProgramWorld w;
	// Both 1 and 200 now carry the same identifier, and the higher id is the one that must come
	// out.
	w.sim->elements[200] = w.sim->elements[PT_DUST]; // a second, enabled "DEFAULT_PT_DUST"
	w.load(ImageBuilder().element("DEFAULT_PT_DUST"));
	EXPECT_EQ(w.run(), Words{200});

	ProgramWorld disabled;
	disabled.sim->elements[PT_WATR].Enabled = 0;
	try
	{
		disabled.load(ImageBuilder().element("DEFAULT_PT_WATR"));
		FAIL() << "a disabled element resolved";
	}
	catch (const UnresolvedValueException& e)
	{
		EXPECT_STREQ(e.what(), "Unresolved value: DEFAULT_PT_WATR");
	}
}

TEST(ProgramImage, LoadingReportsEveryOperandOnStandardError)
{
	Simulation* sim = new Simulation();
	VirtualMachine machine(sim);
	// OpAdd has no operand, so it adds no line to the error output. The macro's operand is
	// reported after patching, as 1 and not as the placeholder.
	std::vector<uint8_t> image = ImageBuilder().element("DEFAULT_PT_DUST").op(OpInc, -3).op(OpAdd).image();
	testing::internal::CaptureStdout();
	testing::internal::CaptureStderr();
	machine.LoadProgram(image);
	std::string const out = testing::internal::GetCapturedStdout();
	std::string const err = testing::internal::GetCapturedStderr();
	EXPECT_EQ(err, "Got integer 1\nGot integer -3\n");
	EXPECT_EQ(out, "Macro insertion [DEFAULT_PT_DUST] at 1 with 1\n");
	delete sim;
}

// Damaged images, each refused with its error.
TEST(ProgramImage, DamagedImagesAreRefused)
{
	auto code = [](std::initializer_list<uint8_t> bytes) {
		ImageBuilder b;
		b.code = bytes;
		return b.image();
	};
	// The image is taken by value, so a damaged header never reaches the shared good image. The
	// header is four words: the signature, the sizes of the macro and property tables, and the
	// size of the code.
	auto withHeader = [](std::vector<uint8_t> image, int field, uint32_t value) {
		WriteWord(&image[4 * field], value);
		return image;
	};
	// Two constants come first to give a conditional jump its operands, so the program has three
	// instructions and 3 is the highest target that can be valid.
	auto jump = [](int opcode, int32_t target) { return ImageBuilder().op(OpConst, 0).op(OpConst, 0).op(opcode, target); };
	struct Case
	{
		const char* what;
		std::vector<uint8_t> image;
		const char* message;
	};
	std::vector<uint8_t> const good = ImageBuilder().op(OpConst, 1).op(OpDiscard).image();
	std::vector<uint8_t> badSignature = good;
	badSignature[3] = '2';
	ImageBuilder shortName;
	shortName.macros.push_back({1, "DEFAULT_PT_DUST"});
	shortName.op(OpConst, 0);
	std::vector<uint8_t> nameOverrun = shortName.image();
	// The macro table starts at 16. Its entry opens with the four-byte operand position, so byte
	// 20 holds the length of the name.
	nameOverrun[16 + 4] = 200; // the name would run past its table
	// Most cases sit just past a limit. 15 bytes are one short of the header, and the good code
	// has 6 bytes where the header claims 7. A macro table size of 0xFFFFFFF0 plus the 16 header
	// bytes is 0 in 32 bits, so a wrapping sum would let it through. The macro at position 2 needs
	// bytes 2 to 5 of a code that ends at byte 4. A single jump may target 1, the instruction
	// count, but not 2.
	std::vector<Case> const cases = {
		{"too short", std::vector<uint8_t>(good.begin(), good.begin() + 15), "Invalid program"},
		{"wrong signature", badSignature, "Invalid program"},
		{"code past the end", withHeader(good, 3, 7), "Invalid program"},
		{"huge macro table", withHeader(good, 1, 0xFFFFFFF0u), "Invalid program"},
		{"huge property table", withHeader(good, 2, 0x7FFFFFFFu), "Invalid program"},
		{"name past its table", nameOverrun, "Invalid program"},
		{"macro operand outside the code", [] {
			 ImageBuilder b;
			 b.macros.push_back({2, "DEFAULT_PT_DUST"});
			 return b.op(OpConst, 0).image();
		 }(), "Invalid program"},
		{"unknown element", ImageBuilder().element("DEFAULT_PT_NOTHING").image(), "Unresolved value: DEFAULT_PT_NOTHING"},
		{"unknown property", ImageBuilder().op(OpConst, 0).field(OpLoadProp, "pressure").image(),
			"Unresolved value: pressure"},
		{"opcode 28", code({28}), "Invalid program"},
		{"opcode 255", code({OpConst, 1, 0, 0, 0, 255}), "Invalid program"},
		{"operand cut short", code({OpConst, 1, 0, 0}), "Invalid program"},
		{"load below the frame", ImageBuilder().op(OpLoad, -4).image(), "Invalid program"},
		{"load past memory", ImageBuilder().op(OpLoad, 768).image(), "Invalid program"},
		{"store past memory", ImageBuilder().op(OpConst, 0).op(OpStore, 100000).image(), "Invalid program"},
		{"enter larger than the call stack", ImageBuilder().op(OpEnter, 772).image(), "Invalid program"},
		{"return of a negative size", ImageBuilder().op(OpReturn, -4).image(), "Invalid program"},
		{"field past the particle", ImageBuilder().op(OpConst, 0).op(OpLoadProp, 56).image(), "Invalid program"},
		{"negative field", ImageBuilder().op(OpConst, 0).op(OpLoadProp, -1).image(), "Invalid program"},
		{"field inside a word", ImageBuilder().op(OpConst, 0).op(OpConst, 0).op(OpStoreProp, 1).image(),
			"Invalid program"},
		{"jump past the end", ImageBuilder().op(OpJump, 2).image(), "Invalid program"},
		{"negative jump", jump(OpJumpLE, -1).image(), "Invalid program"},
		{"conditional jump past the end", jump(OpJumpE, 4).image(), "Invalid program"},
	};
	for (Case const& c : cases)
	{
		ProgramWorld w;
		// LoadProgram may patch the image, so it gets a copy and the table stays as written.
		std::vector<uint8_t> image = c.image;
		try
		{
			w.machine.LoadProgram(image);
			ADD_FAILURE() << c.what << " was accepted";
		}
		catch (const std::exception& e)
		{
			EXPECT_STREQ(e.what(), c.message) << c.what;
		}
		// A refused machine runs nothing.
		EXPECT_EQ(w.machine.Call(0), RunResult::Finished) << c.what;
	}
}

// The first constant pushed is the left operand. Division truncates toward zero, so -7 / 2 is -3
// with remainder -1. Dividing by zero, or INT_MIN by -1, would be undefined in C++ and can stop
// the process, so both have a fixed result of 0. Sums and products keep their low 32 bits: 0x10000
// * 0x10000 is 2 to the 32nd and leaves 0.
TEST(ProgramMachine, ArithmeticWrapsAndDivisionByZeroGivesZero)
{
	struct Case
	{
		int32_t a, b;
		int opcode;
		int32_t result;
	};
	Case const cases[] = {
		{7, 2, OpDiv, 3},
		{-7, 2, OpDiv, -3},
		{-7, 2, OpModulo, -1},
		{7, 0, OpDiv, 0},
		{7, 0, OpModulo, 0},
		{INT_MIN, -1, OpDiv, 0},
		{INT_MIN, -1, OpModulo, 0},
		{INT_MAX, 1, OpAdd, INT_MIN},
		{INT_MIN, 1, OpSub, INT_MAX},
		{0x10000, 0x10000, OpMul, 0},
		{5, 9, OpSub, -4},
	};
	for (Case const& c : cases)
	{
		ProgramWorld w;
		w.load(ImageBuilder().op(OpConst, c.a).op(OpConst, c.b).op(c.opcode));
		EXPECT_EQ(w.run(), Words{c.result}) << c.a << " op" << c.opcode << " " << c.b;
		EXPECT_EQ(w.machine.lastResult, RunResult::Finished);
	}
	ProgramWorld w;
	// INT_MIN has no positive counterpart in 32 bits, so its negation is itself. INT_MAX plus 1
	// wraps to the same value, and the duplicate makes the third.
	w.load(ImageBuilder().op(OpConst, INT_MIN).op(OpNeg).op(OpConst, INT_MAX).op(OpInc, 1).op(OpDuplicate));
	EXPECT_EQ(w.run(), (Words{INT_MIN, INT_MIN, INT_MIN}));
}

TEST(ProgramMachine, FrameVariablesAndJumps)
{
	ProgramWorld w;
	// Counts frame offset 12 up to the y argument: while (n < y) n++.
	ImageBuilder b;
	b.op(OpConst, 0).op(OpStore, 12);              // 0, 1
	b.op(OpLoad, 12).op(OpLoad, 8).op(OpJumpGE, 9); // 2, 3, 4
	b.op(OpLoad, 12).op(OpInc, 1).op(OpStore, 12); // 5, 6, 7
	b.op(OpJump, 2);                               // 8
	b.op(OpLoad, 12).op(OpLoad, 0).op(OpLoad, 4);  // 9, 10, 11
	w.load(b);
	EXPECT_EQ(w.run(5, 6, 7), (Words{7, 5, 6}));
	// Every later call finds its own arguments.
	EXPECT_EQ(w.run(100, 200, 3), (Words{3, 100, 200}));
	EXPECT_EQ(w.run(235007, 611, 0), (Words{0, 235007, 611}));

	// A jump to the instruction count ends the run.
	w.load(ImageBuilder().op(OpConst, 1).op(OpJump, 3).op(OpConst, 2));
	EXPECT_EQ(w.run(), Words{1});
	EXPECT_EQ(w.machine.lastResult, RunResult::Finished);
}

TEST(ProgramMachine, BothFunctionsOfATwoFunctionProgramRun)
{
	ProgramWorld w;
	// Two functions, each ending in return: the second follows the first.
	w.load(ImageBuilder().op(OpLoad, 0).op(OpReturn, 12).op(OpLoad, 4).op(OpReturn, 12));
	EXPECT_EQ(w.run(11, 22, 33), (Words{11, 22}));
	// The call pushes 12 bytes of arguments and each of the two returns moves the stack by 12, so
	// one call ends at 768 - 12 + 24 = 780. The second function still reads x at offset 4, which
	// is where 22 comes from.
	EXPECT_EQ(w.machine.callStackTop, 768 - 12 + 24);
}

TEST(ProgramMachine, ParticleInstructionsAtTheirLimits)
{
	ProgramWorld w;
	int const dust = w.put(PT_DUST, 10, 20);
	ASSERT_GE(dust, 0);
	// The fraction lets the position case below tell truncation from rounding: 10.75 must come
	// back as 10, not 11.
	w.sim->parts[dust].x = 10.75f;
	struct Case
	{
		const char* what;
		ImageBuilder program;
		Words left;
	};
	auto op2 = [](int opcode, int32_t a, int32_t b) { return ImageBuilder().op(OpConst, a).op(OpConst, b).op(opcode); };
	auto op1 = [](int opcode, int32_t a) { return ImageBuilder().op(OpConst, a).op(opcode); };
	auto create = [](int32_t slot, int32_t x, int32_t y, int32_t type) {
		return ImageBuilder().op(OpConst, slot).op(OpConst, x).op(OpConst, y).op(OpConst, type).op(OpCreate);
	};
	// The cases share one world and run in order, so none of them may move or remove the dust
	// particle. The grid is 612 by 384, which makes 612 and 384 the first coordinates outside it
	// and 235008 the first index outside the particle array. A refused instruction still takes its
	// operands and leaves its usual number of results: two for getpos, one for create, none for
	// storeprop. Otherwise the stack would drift for the code that follows.
	std::vector<Case> cases = {
		{"getpart finds the particle", op2(OpGetPart, 10, 20), {dust}},
		{"getpart on an empty pixel", op2(OpGetPart, 11, 20), {-1}},
		{"getpart with a negative y", op2(OpGetPart, 10, -1), {-1}},
		{"getpart with x 612", op2(OpGetPart, 612, 20), {-1}},
		{"getpart with y 384", op2(OpGetPart, 10, 384), {-1}},
		{"getpos truncates", op1(OpGetPos, dust), {10, 20}},
		{"getpos of a free slot", op1(OpGetPos, dust + 1), {-1, -1}},
		{"getpos of 235008", op1(OpGetPos, NPART), {-1, -1}},
		{"getpos of -1", op1(OpGetPos, -1), {-1, -1}},
		{"create refused outside", create(-1, -5, 5, PT_DUST), {-1}},
		{"create refused on a disabled id", create(-1, 5, 5, 250), {-1}},
		{"transform", op2(OpTransform, 1, 2), {-1}},
		{"kill of nothing", op1(OpKill, NPART + 5), {0}},
		{"loadprop outside the array", ImageBuilder().op(OpConst, NPART).field(OpLoadProp, "life"), {-1}},
		{"loadprop of the type", ImageBuilder().op(OpConst, dust).field(OpLoadProp, "type"), {PT_DUST}},
		{"storeprop outside the array", ImageBuilder().op(OpConst, 1).op(OpConst, -7).field(OpStoreProp, "life"), {}},
	};
	for (Case& c : cases)
	{
		w.load(c.program);
		EXPECT_EQ(w.run(), c.left) << c.what;
		EXPECT_EQ(w.machine.lastResult, RunResult::Finished) << c.what;
	}
	// create in a free pixel gives the new index; kill removes it and leaves 0.
	w.load(create(-1, 30, 30, PT_DUST));
	Words made = w.run();
	ASSERT_EQ(made.size(), 1u);
	ASSERT_GE(made[0], 0);
	EXPECT_EQ(w.sim->parts[made[0]].type, PT_DUST);
	w.load(op1(OpKill, made[0]));
	EXPECT_EQ(w.run(), Words{0});
	EXPECT_EQ(w.sim->parts[made[0]].type, 0);
}

TEST(ProgramMachine, FieldStoresKeepTheParticleArraySound)
{
	ProgramWorld w;
	int const dust = w.put(PT_DUST, 10, 20);
	// The value is pushed first and the particle index last, the order OpStoreProp expects.
	auto store = [&](int32_t value, int32_t index, const char* field) {
		w.load(ImageBuilder().op(OpConst, value).op(OpConst, index).field(OpStoreProp, field));
		w.run();
	};
	store(PT_SAND, dust, "type");
	EXPECT_EQ(w.sim->parts[dust].type, PT_SAND);
	// Neither store may get through. 1000 names no element, and 0 is the type of an empty slot, so
	// writing it as a plain field would make the particle vanish without the work that OpKill
	// does.
	store(1000, dust, "type"); // not an element id
	store(0, dust, "type");
	EXPECT_EQ(w.sim->parts[dust].type, PT_SAND);
	store(0x3F800000, dust, "temp"); // the float's bits, unchanged
	EXPECT_EQ(w.sim->parts[dust].temp, 1.0f);
	int const freeSlot = dust + 1;
	// The old link is saved because its value depends on how the slots were handed out.
	// Overwriting it would send a later particle creation to a wrong slot.
	int32_t const chain = w.sim->parts[freeSlot].life;
	store(1 << 30, freeSlot, "life"); // a free slot's life links the free chain
	EXPECT_EQ(w.sim->parts[freeSlot].life, chain);
}

TEST(ProgramMachine, RunErrorsEndOnlyThatRun)
{
	ProgramWorld w;
	// 64 pushes overflow the 63 words of the data stack.
	ImageBuilder overflow;
	for (int k = 0; k < 64; k++)
		overflow.op(OpConst, k);
	w.load(overflow);
	// A failed run hands back no words, even though 63 pushes succeeded before the error.
	EXPECT_EQ(w.run(), Words{});
	EXPECT_EQ(w.machine.lastResult, RunResult::StackOverflow);

	// 63 fit.
	ImageBuilder full;
	for (int k = 0; k < 63; k++)
		full.op(OpConst, k);
	w.load(full);
	EXPECT_EQ(w.run().size(), 63u);
	EXPECT_EQ(w.machine.lastResult, RunResult::Finished);

	w.load(ImageBuilder().op(OpAdd));
	EXPECT_EQ(w.run(), Words{});
	EXPECT_EQ(w.machine.lastResult, RunResult::StackUnderflow);

	// An endless loop ends at the budget; the next run is a fresh one.
	w.load(ImageBuilder().op(OpLoad, 0).op(OpDiscard).op(OpJump, 0));
	EXPECT_EQ(w.run(), Words{});
	EXPECT_EQ(w.machine.lastResult, RunResult::OutOfBudget);
	EXPECT_EQ(w.run(), Words{});
	// Loading a new program does not reset the count. The overflow, the underflow and the two runs
	// out of budget make 4; the run with 63 words finished and is not counted.
	EXPECT_EQ(w.machine.failedRuns, 4u);
}

// The life of every particle of the element becomes 100 + its x.
ImageBuilder LifeProgram()
{
	// The value x + 100 is pushed before the index for the store. The return releases the three
	// argument words, 12 bytes.
	return ImageBuilder().op(OpLoad, 4).op(OpInc, 100).op(OpLoad, 0).field(OpStoreProp, "life").op(OpReturn, 12);
}

TEST(ElementPrograms, AnAttachedProgramRunsAsTheUpdateFunction)
{
	ProgramWorld w;
	// With no update of its own, the metal can only get its life from the program, and the null
	// pointer is what detaching has to bring back.
	w.sim->elements[PT_METL].Update = nullptr;
	int const a = w.put(PT_METL, 40, 50), b = w.put(PT_METL, 41, 50), other = w.put(PT_WATR, 60, 60);
	std::vector<uint8_t> image = LifeProgram().image();
	auto machine = LoadImageProgram(*w.sim, image);
	// The attachment gets a raw pointer while the unique_ptr keeps ownership, so the program is
	// detached before the machine goes out of scope.
	AttachProgram(*w.sim, PT_METL, machine.get());
	EXPECT_EQ(AttachedProgram(PT_METL), machine.get());
	w.sim->Step();
	EXPECT_EQ(w.sim->parts[a].life, 140);
	EXPECT_EQ(w.sim->parts[b].life, 141);
	EXPECT_NE(w.sim->parts[other].life, 160);

	DetachProgram(*w.sim, PT_METL);
	EXPECT_EQ(w.sim->elements[PT_METL].Update, nullptr);
	EXPECT_EQ(AttachedProgram(PT_METL), nullptr);
	// The life is cleared first, since the 140 from the first step would otherwise hide whether
	// the program ran again.
	w.sim->parts[a].life = 0;
	w.sim->Step();
	EXPECT_EQ(w.sim->parts[a].life, 0);
}

TEST(ElementPrograms, OneMachineServesTwoElementsAndDetachRestoresEach)
{
	ProgramWorld w;
	UpdateFunc const dustUpdate = w.sim->elements[PT_DUST].Update;
	UpdateFunc const metlUpdate = w.sim->elements[PT_METL].Update;
	std::vector<uint8_t> image = LifeProgram().image();
	auto machine = LoadImageProgram(*w.sim, image);
	AttachProgram(*w.sim, PT_DUST, machine.get());
	AttachProgram(*w.sim, PT_METL, machine.get());
	// If the second attach saved the current update, it would save the one that runs the program,
	// and detaching would leave metal calling a machine that is no longer attached.
	AttachProgram(*w.sim, PT_METL, machine.get()); // again: the first update is still the one kept
	int const dust = w.put(PT_DUST, 100, 370), metl = w.put(PT_METL, 200, 200);
	w.sim->Step();
	EXPECT_EQ(w.sim->parts[dust].life, 200);
	EXPECT_EQ(w.sim->parts[metl].life, 300);
	DetachProgram(*w.sim, PT_DUST);
	DetachProgram(*w.sim, PT_METL);
	EXPECT_EQ(w.sim->elements[PT_DUST].Update, dustUpdate);
	EXPECT_EQ(w.sim->elements[PT_METL].Update, metlUpdate);
}

TEST(ElementPrograms, AProgramThatKillsItsParticleEndsItsStep)
{
	ProgramWorld w;
	// OpKill takes the index and leaves a 0, which the discard removes. The program has no return
	// and simply ends after its last instruction.
	std::vector<uint8_t> image = ImageBuilder().op(OpLoad, 0).op(OpKill).op(OpDiscard).image();
	auto machine = LoadImageProgram(*w.sim, image);
	AttachProgram(*w.sim, PT_DUST, machine.get());
	for (int x = 10; x < 20; x++)
		w.put(PT_DUST, x, 10);
	w.sim->legacyEnable = 1;
	w.sim->Step();
	// The map must be empty as well as the particles: an entry left behind would point at a freed
	// slot.
	for (int x = 10; x < 20; x++)
		EXPECT_EQ(w.sim->partMap[10][x], 0u);
	DetachProgram(*w.sim, PT_DUST);
}
}

namespace
{
TEST(NativeTranslator, TemplatesFollowTheCodeAndNothingRuns)
{
	ProgramWorld w;
	w.load(ImageBuilder().op(OpConst, 5).op(OpLoad, 4).op(OpJumpGE, 4).op(OpKill).op(OpDiv).op(OpReturn, 8));
	// Translation starts at the program counter and moves it to the end of the code, so it is set
	// to 0 for the first pass.
	w.machine.programCounter = 0;
	std::vector<std::string> texts;
	EXPECT_EQ(w.machine.CompileNative(&texts), 6);
	std::vector<std::string> const expected = {"83 EF 04", "C7 07", "83 EF 04", "8B 85", "89 07", "83 C7 04",
		"8B 47 FC", "3B 47 F7", "7C 06", "FF 25", "8B 47 04", "99", "F7 3F", "89 47 04", "83 C7 04", "81 C6"};
	EXPECT_EQ(texts, expected);
	// An untouched stack top shows that the pushes in the program were translated and not
	// executed.
	EXPECT_EQ(w.machine.dataStackTop, VirtualMachine::DataStackStart);
	// At the end already: nothing more.
	texts.clear();
	// The return value is the position reached, not the number of instructions translated, so it
	// stays 6 when there is nothing left to do.
	EXPECT_EQ(w.machine.CompileNative(&texts), 6);
	EXPECT_TRUE(texts.empty());
}
}
