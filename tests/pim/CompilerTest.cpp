/*
 * Tests the particle program compiler at three levels: the exact bytes of the image, the listing
 * printed during code generation, and the behaviour of the compiled program when it runs. Compile,
 * CompileError and Listing each feed a source string to a new Parser and keep a different result:
 * the image, the exception text or the captured output. Compiled goes further and loads the image
 * into a ProgramWorld, so a test can call run and then read variables by their frame offset. The
 * last tests cover limits, the image file written to the working directory, and a program attached
 * to an element during a simulation step.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "ProgramWorld.h"
#include "pim/ElementPrograms.h"
#include "pim/Errors.h"
#include "pim/compiler/Parser.h"

using namespace pim;

namespace
{
using Bytes = std::vector<uint8_t>;

// When the parser throws, the second SilenceDiagnostics call is skipped and diagnostics stay
// silenced; CompileError restores them in its handler, and any other caller that expects a throw
// has to do the same.
Bytes Compile(const std::string& source)
{
	SilenceDiagnostics(true);
	std::istringstream in(source);
	compiler::Parser parser(in);
	Bytes image = parser.Compile();
	SilenceDiagnostics(false);
	return image;
}

// The message of the exception the compile throws; empty when it compiles.
std::string CompileError(const std::string& source)
{
	try
	{
		Compile(source);
	}
	catch (const std::exception& e)
	{
		SilenceDiagnostics(false);
		return e.what();
	}
	return "";
}

// The listing the generator writes while compiling.
std::string Listing(const std::string& source)
{
	// Diagnostics must not be silenced here, because the listing is read from standard output.
	testing::internal::CaptureStdout();
	std::istringstream in(source);
	compiler::Parser parser(in);
	parser.Compile();
	return testing::internal::GetCapturedStdout();
}

TEST(ParticleProgramCompiler, TheSmallestProgramIsTwentyOneBytes)
{
	// Sixteen header bytes (magic and three zero or small lengths) are followed by one five-byte
	// instruction, hence 21. The return operand is 0 because the function has no variables.
	Bytes const expected = {'P', 'V', 'M', '1', 0, 0, 0, 0, 0, 0, 0, 0, 5, 0, 0, 0, OpReturn, 0, 0, 0, 0};
	EXPECT_EQ(Compile("function f() end"), expected);
	std::string const listing = Listing("function f() end");
	EXPECT_EQ(listing, ".f\nreturn 0\n");
}

TEST(ParticleProgramCompiler, APropertyStoreCompilesToItsExactImage)
{
	// Each of the four instructions is an opcode and a four-byte operand, so C is 20. The
	// storeprop opcode is at byte 10 and its operand at 11, which is the position in the table
	// entry. That entry takes 4 + 1 + 4 = 9 bytes, and return 12 covers three parameters of four
	// bytes.
	Bytes const expected = {
		'P', 'V', 'M', '1', 0, 0, 0, 0, 9, 0, 0, 0, 20, 0, 0, 0, // header: M 0, P 9, C 20
		11, 0, 0, 0, 4, 'l', 'i', 'f', 'e',                        // the storeprop operand at code byte 11
		OpConst, 100, 0, 0, 0,                                     // const 100
		OpLoad, 0, 0, 0, 0,                                        // load i
		OpStoreProp, 0, 0, 0, 0,                                   // storeprop life
		OpReturn, 12, 0, 0, 0,                                     // return 12
	};
	EXPECT_EQ(Compile("function update(particle i, integer x, integer y)\n  i.life = 100\nend\n"), expected);
}

TEST(ParticleProgramCompiler, GeneratedCode)
{
	struct Case
	{
		std::string body;        // inside function f(integer a, integer b, integer c, particle p)
		std::string listingPart; // a run of listing lines it must contain
	};
	// The parts are matched as substrings, so each case pins only the lines it names. A minus
	// directly before a number becomes a negative constant, while -(1) keeps a neg instruction. A
	// call used as a statement is followed by discard, so that its result does not stay on the
	// stack. Labels of if and neighbour statements draw on one counter: two ifs take 0 and 1, and
	// the neighbour after them takes 2.
	Case const cases[] = {
		{"a = a - b + c", "load a\nload b\nsub\nload c\nadd\nstore a\n"},
		{"a = a * b / c", "load a\nload b\nmul\nload c\ndiv\n"},
		{"a = a + b * c", "load a\nload b\nload c\nmul\nadd\n"},
		{"a = -5", "const -5\nstore a\n"},
		{"a = -b", "load b\nneg\nstore a\n"},
		{"a = -(1)", "const 1\nneg\n"},
		{"a = 2.9", "const 2.9\n"},
		{"p.type = [default_pt_dust]", "const DEFAULT_PT_DUST\nload p\nstoreprop type\n"},
		{"a = p.temp", "load p\nloadprop temp\nstore a\n"},
		{"kill(p)", "load p\nkill\ndiscard\n"},
		{"a = get(a, b) get(a, b)", "getpart\nstore a\nload a\nload b\ngetpart\ndiscard\n"},
		{"a", "#declare p 12\nreturn 16\n"},
		{"neighbour n of p do end", "enter #\n"},
		{"integer a neighbour n of a do a = n end", "#declare a 16\n"},
		{"if a == 1 then end if a == 2 then end neighbour n of p do end", ".if_0_0\n.if_0_End\n"},
		{"if a == 1 then end if a == 2 then end neighbour n of p do end", ".if_1_0\n.if_1_End\n"},
		{"if a == 1 then end if a == 2 then end neighbour n of p do end", ".neighbour_2_Start\n"},
	};
	for (Case const& c : cases)
	{
		std::string const listing = Listing("function f(integer a, integer b, integer c, particle p)\n" + c.body + "\nend");
		EXPECT_NE(listing.find(c.listingPart), std::string::npos) << c.body << "\n" << listing;
	}
	// A neighbour statement reserves its six variables.
	std::string const listing = Listing("function f(particle p) neighbour n of p do end end");
	EXPECT_NE(listing.find("Setting value placeholder at 1 with 24\n"), std::string::npos) << listing;
	EXPECT_NE(listing.find("return 24\n"), std::string::npos);
}

TEST(ParticleProgramCompiler, TablesListEveryUse)
{
	// Every use gets its own table entry, even for a repeated name, because each entry names the
	// one operand to be filled.
	Bytes const image = Compile("function f(particle p) p.life = [dust] + [dust] + [dust] end");
	EXPECT_EQ(ReadWord(&image[4]), 3u * (5 + 4)); // three "DUST" entries
	EXPECT_EQ(ReadWord(&image[8]), 5u + 4);       // one "life"
	std::vector<uint32_t> positions;
	for (int k = 0; k < 3; k++)
	{
		// Entries start after the 16 header bytes and are 9 bytes long: a four-byte position, a
		// length byte and the four letters of the name.
		positions.push_back(ReadWord(&image[16 + 9 * k]));
		EXPECT_EQ(std::string(image.begin() + 16 + 9 * k + 5, image.begin() + 16 + 9 * k + 9), "DUST");
	}
	// The consts start at code bytes 0, 5 and 11, as a one-byte add stands between the second and
	// the third; each operand follows one byte after its opcode.
	EXPECT_EQ(positions, (std::vector<uint32_t>{1, 6, 12}));
}

// Runs the compiled update function with i, x and y, and returns its variables by offset.
struct Compiled : ProgramWorld
{
	// The program should declare three parameters, since run pushes three arguments at offsets 0,
	// 4 and 8; the function's own variables then begin at 12.
	explicit Compiled(const std::string& source) { load(Compile(source)); }
};

TEST(ParticleProgramCompiler, ArithmeticRunsLeftToRight)
{
	Compiled w("function f(integer a, integer b, integer c) integer r, s, t\n"
			   "r = a - b + c s = a / b * c t = -a - -2 end");
	// Grouping from the right would give 10 - (4 + 3) = 3 and 10 / (4 * 3) = 0, so these inputs
	// tell the two orders apart. The division drops the remainder: 10 / 4 is 2.
	w.run(10, 4, 3);
	EXPECT_EQ(w.variable(12), 9);  // (10 - 4) + 3
	EXPECT_EQ(w.variable(16), 6);  // (10 / 4) * 3
	EXPECT_EQ(w.variable(20), -8); // -10 + 2
}

TEST(ParticleProgramCompiler, ExactlyOneBranchOfAnIfRuns)
{
	// r counts the branches that ran, s names the last one.
	Compiled w("function f(integer a, integer b, integer c) integer r, s\n"
			   "r = 0 s = 0\n"
			   "if a == 1 then r = r + 1 s = 1\n"
			   "elseif a == 2 then r = r + 1 s = 2\n"
			   "elseif a < 10 then r = r + 1 s = 3\n"
			   "else r = r + 1 s = 4 end\n"
			   "if b == 1 then r = r + 10 elseif b == 2 then r = r + 20 end\n"
			   "end");
	struct Case
	{
		int a, b, branches, last;
	};
	// The first if adds 1 to r and the second adds 10 or 20, so one sum shows both choices: a = 2,
	// b = 2 gives 1 + 20 = 21. Values 1 and 2 also satisfy a < 10, which proves that later
	// branches are skipped once one has matched.
	Case const cases[] = {
		{1, 0, 1, 1}, {2, 0, 1, 2}, {5, 0, 1, 3}, {50, 0, 1, 4}, {1, 1, 11, 1}, {2, 2, 21, 2}, {50, 3, 1, 4},
	};
	for (Case const& c : cases)
	{
		w.run(c.a, c.b, 0);
		EXPECT_EQ(w.variable(12), c.branches) << c.a << " " << c.b;
		EXPECT_EQ(w.variable(16), c.last) << c.a << " " << c.b;
	}
}

TEST(ParticleProgramCompiler, NeighbourScanContinueAndBreak)
{
	Compiled w("function f(particle i, integer x, integer y) integer seen, found, after\n"
			   "seen = 0 found = 0 after = 0\n"
			   "neighbour n of i do\n"
			   "  seen = seen + 1\n"
			   "  if n == -1 then continue end\n"
			   "  found = found + 1\n"
			   "end\n"
			   "neighbour n of i do after = after + 1 if after == 4 then break end end\n"
			   "end");
	// The scan covers the 3 by 3 block around the centre, the centre included. Three of its nine
	// cells hold particles and the other six yield -1, so continue has to skip the count in found
	// and still move on to the next cell.
	int const centre = w.put(PT_METL, 50, 50);
	w.put(PT_METL, 49, 49);
	w.put(PT_METL, 51, 51);
	w.run(centre, 50, 50);
	EXPECT_EQ(w.machine.lastResult, RunResult::Finished);
	EXPECT_EQ(w.variable(12), 9); // every cell once
	EXPECT_EQ(w.variable(16), 3); // the three particles
	EXPECT_EQ(w.variable(20), 4); // stopped by break

	// A body variable named like a parameter is the parameter.
	Compiled shadow("function f(particle i, integer x, integer y) neighbour n of i do integer x x = 7 end end");
	// x arrives as 1 at offset 4, so finding 7 there shows that the assignment in the loop body
	// reached the parameter's slot.
	shadow.run(0, 1, 2);
	EXPECT_EQ(shadow.variable(4), 7);
}

TEST(ParticleProgramCompiler, ErrorsCarryTheParserMessages)
{
	struct Case
	{
		std::string source;
		std::string message;
	};
	// Each message ends with the token at which parsing stopped, and with nothing when the source
	// ran out. Names in square brackets are converted to upper case before the length check, which
	// is why the 256 letters come back as capitals.
	Case const cases[] = {
		{"", "Expecting function got "},
		{"x", "Expecting function got x"},
		{"function f()", "Expecting end got "},
		{"function f(a) end", "Expecting type name got a"},
		{"function f(integer) end", "Expecting IDENTIFIER got )"},
		{"function f() integer x x = 1 % 2 end", "Expecting end got %"},
		{"function f() else end", "Expecting end got else"},
		{"function f() integer a if a then end end", "Expecting conditional operator got then"},
		{"function f() integer a, decimal b end", "Expecting IDENTIFIER got decimal"},
		{"function f() integer a decimal b end", "Expecting end got decimal"},
		{"function f() integer y y = z end", "Could not find the variable \"z\" in the current scope"},
		{"function f() p.life = 1 end", "Could not find the variable \"p\" in the current scope"},
		{"function f() break end", "Could not find the symbol \"\"."},
		{"function f() continue end", "Could not find the symbol \"\"."},
		{"function f() integer a a = kill(a, a) end", "Expecting ) got ,"},
		{"function f() integer a a = create(a, a, a) end", "Expecting , got )"},
		{"function f() integer a get(a) end", "Expecting , got )"},
		{"function f() integer a a = ? end", "Expecting expression got ?"},
		{"function f() integer a a = end", "Expecting expression got end"},
		{"function f() integer a a = - - a end", "Expecting expression got -"},
		{"function f() integer a a = g(1, 2) end", "Expecting a built-in function got g"},
		{"function f() integer a a(1) end", "Expecting end got ("},
		{"function f() integer a if a = 1 then end end", "Expecting conditional operator got ="},
		{"function f() integer a a = [" + std::string(256, 'x') + "] end",
			"Expecting a name of at most 255 characters got " + std::string(256, 'X')},
	};
	for (Case const& c : cases)
		EXPECT_EQ(CompileError(c.source), c.message) << c.source;
}

TEST(ParticleProgramCompiler, NestingAndFramesAreBounded)
{
	// Builds a function with the given number of ifs inside one another, each closed by its own
	// end, plus the end of the function.
	auto nested = [](int levels) {
		std::string s = "function f(integer a) ";
		for (int k = 0; k < levels; k++)
			s += "if a == 1 then ";
		for (int k = 0; k < levels; k++)
			s += "end ";
		return s + "end";
	};
	EXPECT_EQ(CompileError(nested(200)), "");
	// Comparing rfind at position 0 with 0 tests for a prefix, which leaves the token after "got"
	// open.
	EXPECT_EQ(CompileError(nested(300)).rfind("Expecting at most 256 nested levels got ", 0), 0u);
	// Parentheses in expressions are limited as well, not just nested statements.
	EXPECT_EQ(CompileError("function f(integer a) a = " + std::string(300, '(') + "1" + std::string(300, ')') + " end"),
		"Expecting at most 256 nested levels got (");

	// Declares v0 to v191, exactly 192 variables, so that the added name is the first one over the
	// limit.
	std::string many = "function f() integer v0";
	for (int k = 1; k < 192; k++)
		many += ", v" + std::to_string(k);
	EXPECT_EQ(CompileError(many + " end"), "");
	EXPECT_EQ(CompileError(many + ", extra end"), "Expecting at most 192 variables got extra");
}

TEST(ParticleProgramCompiler, TheImageCopyIsReplacedWholeAndOnlyOnSuccess)
{
	auto const old = std::filesystem::current_path();
	// The compiler writes test.pvm to the working directory, so the test moves to a directory of
	// its own; the process id keeps test processes running at the same time apart.
	auto const dir = std::filesystem::temp_directory_path() / ("pim_copy_" + std::to_string(getpid()));
	std::filesystem::create_directories(dir);
	std::filesystem::current_path(dir);
	// The path is relative, so this works only while the working directory is still dir.
	auto copy = [] {
		std::ifstream in("test.pvm", std::ios::binary);
		return Bytes(std::istreambuf_iterator<char>(in), {});
	};
	Bytes const image = Compile("function f(particle p) p.life = 3 end");
	EXPECT_EQ(copy(), image);
	// A source that fails to parse must leave the copy from the previous compile as it was.
	EXPECT_NE(CompileError("function f( end"), "");
	EXPECT_EQ(copy(), image);
	std::vector<std::string> names;
	for (auto const& entry : std::filesystem::directory_iterator(dir))
		names.push_back(entry.path().filename().string());
	// No other file may remain beside the copy, such as a temporary one used while writing.
	EXPECT_EQ(names, std::vector<std::string>{"test.pvm"});
	// Leave the directory before deleting it, since some platforms refuse to remove the current
	// one, and later tests need a working directory that exists.
	std::filesystem::current_path(old);
	std::filesystem::remove_all(dir);
}

TEST(ParticleProgramCompiler, ACompiledProgramDrivesAnElement)
{
	ProgramWorld w;
	// Metal starts without an update function, so the changes to life and tmp checked below come
	// from the attached program.
	w.sim->elements[PT_METL].Update = nullptr;
	SilenceDiagnostics(true);
	auto machine = LoadSourceProgram(*w.sim,
		"function update(particle i, integer x, integer y)\n"
		"  if x < 100 then i.life = 1 else i.life = 2 end\n"
		"  neighbour n of i do if n != -1 then n.tmp = n.tmp + 1 end end\n"
		"end");
	AttachProgram(*w.sim, PT_METL, machine.get());
	// a and b touch, so each is counted by its own scan and by the other's, giving tmp 2. c stands
	// alone and counts only itself; its x of 200 also takes the else branch.
	int const a = w.put(PT_METL, 50, 50), b = w.put(PT_METL, 51, 50), c = w.put(PT_METL, 200, 50);
	w.sim->Step();
	// The attachment was made with a raw pointer and machine is destroyed before w, so the program
	// is detached while the machine still exists.
	DetachProgram(*w.sim, PT_METL);
	EXPECT_EQ(w.sim->parts[a].life, 1);
	EXPECT_EQ(w.sim->parts[c].life, 2);
	EXPECT_EQ(w.sim->parts[a].tmp, 2); // by itself and its neighbour
	EXPECT_EQ(w.sim->parts[b].tmp, 2);
	EXPECT_EQ(w.sim->parts[c].tmp, 1);
	EXPECT_EQ(w.machine.failedRuns, 0u);

	try
	{
		// The source is well formed; it fails because no value is known for the bracketed name,
		// which the message shows in upper case.
		LoadSourceProgram(*w.sim, "function f() integer a a = [nothing] end");
		FAIL();
	}
	catch (const UnresolvedValueException& e)
	{
		EXPECT_STREQ(e.what(), "Unresolved value: NOTHING");
	}
	SilenceDiagnostics(false);
}
}
