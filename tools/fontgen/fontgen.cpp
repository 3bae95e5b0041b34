// Turns the glyph art of the built-in font into the packed tables the program
// draws from: per glyph a width byte, then 10 x width coverage values of 2 bits,
// four to a byte starting with the lowest bits, the records back to back.
//
//   fontgen <glyph art file> <output .cpp>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace
{
constexpr int GLYPHS = 256;
constexpr int ROWS = 10;
// Must match the DATA_SIZE that the generated file sees, since its array is declared with that
// name and filled with this many values.
constexpr int DATA_SIZE = 4672;

// Advance widths; the art must match them exactly, since layout everywhere
// (buttons, labels, signs) is computed from them.
constexpr int WIDTHS[GLYPHS] = {
	5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5,
	5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5,
	5, 3, 5, 6, 6, 7, 6, 3, 4, 4, 6, 6, 4, 5, 3, 6,
	6, 5, 6, 6, 6, 6, 6, 6, 6, 6, 3, 4, 6, 6, 6, 6,
	8, 6, 6, 6, 6, 6, 6, 6, 6, 4, 6, 7, 6, 8, 7, 7,
	6, 7, 6, 6, 6, 7, 6, 8, 7, 6, 7, 4, 5, 4, 4, 6,
	3, 5, 5, 5, 5, 5, 4, 5, 5, 4, 4, 5, 4, 6, 5, 5,
	5, 5, 4, 5, 4, 5, 5, 6, 5, 5, 5, 4, 2, 4, 6, 4,
	8, 12, 12, 10, 12, 10, 10, 10, 10, 10, 10, 10, 12, 6, 10, 10,
	10, 10, 8, 11, 11, 12, 12, 9, 9, 9, 9, 9, 9, 9, 9, 9,
	9, 9, 10, 11, 11, 8, 10, 10, 10, 10, 9, 4, 3, 3, 5, 5,
	5, 5, 5, 5, 5, 5, 5, 5, 5, 4, 3, 3, 5, 6, 6, 10,
	10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 9,
	10, 10, 10, 10, 10, 10, 10, 10, 5, 8, 9, 10, 10, 10, 10, 10,
	11, 10, 10, 10, 12, 10, 10, 6, 6, 6, 6, 5, 6, 6, 6, 6,
	6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6,
};

struct Glyph
{
	bool defined = false;
	std::vector<int> coverage; // ROWS x width values 0..3
};

[[noreturn]] void Fail(const std::string& file, int line, const std::string& message)
{
	std::fprintf(stderr, "%s:%d: %s\n", file.c_str(), line, message.c_str());
	std::exit(1);
}

int Coverage(char c)
{
	switch (c)
	{
	case '.': return 0;
	case '-': return 1;
	case '+': return 2;
	case '#': return 3;
	default: return -1;
	}
}

bool ParseCode(const std::string& word, int& code)
{
	char* end = nullptr;
	long v = std::strtol(word.c_str(), &end, 10);
	// The empty test matters because strtol turns an empty word into 0, which is a valid code.
	// "65x" fails at *end, and 256 is out of range.
	if (word.empty() || *end || v < 0 || v >= GLYPHS)
		return false;
	code = int(v);
	return true;
}
}

// Exits with 2 for wrong arguments, 1 through Fail for bad input or output, and 0 on success.
// Output is only written after the whole art file has been checked.
int main(int argc, char** argv)
{
	if (argc != 3)
	{
		std::fprintf(stderr, "usage: fontgen <glyph art> <output.cpp>\n");
		return 2;
	}
	std::string inName = argv[1];
	std::ifstream in(inName);
	if (!in)
		Fail(inName, 0, "cannot open");

	std::vector<std::string> lines;
	for (std::string line; std::getline(in, line);)
	{
		// A file with CRLF line ends would otherwise have rows one character too wide.
		if (!line.empty() && line.back() == '\r')
			line.pop_back();
		lines.push_back(line);
	}

	Glyph glyphs[GLYPHS];
	for (size_t i = 0; i < lines.size(); i++)
	{
		const std::string& line = lines[i];
		int lineNo = int(i) + 1;
		if (line.empty() || line.rfind("//", 0) == 0)
			continue;
		std::istringstream words(line);
		std::string keyword, codeWord;
		words >> keyword >> codeWord;
		int code;
		if (keyword == "same")
		{
			std::string as, otherWord;
			words >> as >> otherWord;
			int other;
			if (!ParseCode(codeWord, code) || as != "as" || !ParseCode(otherWord, other))
				Fail(inName, lineNo, "expected: same <code> as <code>");
			if (glyphs[code].defined)
				Fail(inName, lineNo, "glyph " + codeWord + " defined twice");
			// Requiring the source glyph to come first also rejects a glyph declared the same as
			// itself.
			if (!glyphs[other].defined)
				Fail(inName, lineNo, "glyph " + otherWord + " is not defined above");
			if (WIDTHS[code] != WIDTHS[other])
				Fail(inName, lineNo, "glyphs " + codeWord + " and " + otherWord + " differ in width");
			glyphs[code] = glyphs[other];
			continue;
		}
		if (keyword != "glyph" || !ParseCode(codeWord, code))
			Fail(inName, lineNo, "expected: glyph <code> <note>");
		if (glyphs[code].defined)
			Fail(inName, lineNo, "glyph " + codeWord + " defined twice");
		int width = WIDTHS[code];
		Glyph& g = glyphs[code];
		g.defined = true;
		// The row loop advances the outer index i, so the next pass starts after the art. Blank
		// lines and comments aren't skipped in here; they count as rows and fail the checks.
		for (int row = 0; row < ROWS; row++)
		{
			i++;
			if (i >= lines.size())
				Fail(inName, lineNo, "glyph " + codeWord + " has fewer than 10 rows");
			const std::string& art = lines[i];
			if (int(art.size()) != width)
				Fail(inName, int(i) + 1,
				     "glyph " + codeWord + ": row is " + std::to_string(art.size()) + " wide, the glyph " +
				         std::to_string(width));
			for (char c : art)
			{
				int v = Coverage(c);
				if (v < 0)
					Fail(inName, int(i) + 1, std::string("unknown pixel '") + c + "'");
				g.coverage.push_back(v);
			}
		}
	}

	std::vector<unsigned char> data;
	int offsets[GLYPHS];
	for (int c = 0; c < GLYPHS; c++)
	{
		// Points at the width byte. The output stores offsets as int16_t, which can hold them
		// because the total is limited to DATA_SIZE below.
		offsets[c] = int(data.size());
		int width = WIDTHS[c];
		data.push_back(static_cast<unsigned char>(width));
		// A glyph missing from the art becomes blank but keeps its width, so text layout is
		// unaffected.
		std::vector<int> coverage = glyphs[c].defined ? glyphs[c].coverage : std::vector<int>(ROWS * width, 0);
		size_t start = data.size();
		// Rounds up to whole bytes: width 5 has 50 values and takes 13 bytes, the last one half
		// used. The zero fill is needed because the values are ORed in.
		data.resize(start + (ROWS * width + 3) / 4, 0);
		// The values 3, 0, 2, 1 become 3 + 0 + 32 + 64 = 99 in one byte.
		for (size_t p = 0; p < coverage.size(); p++)
			data[start + p / 4] |= static_cast<unsigned char>(coverage[p] << (2 * (p % 4)));
	}
	if (data.size() > DATA_SIZE)
		Fail(inName, 0, "glyph records need " + std::to_string(data.size()) + " bytes, more than the table holds");
	// Runs after the size check, so it can only pad with zeros and won't cut off a record.
	data.resize(DATA_SIZE, 0);

	std::ostringstream out;
	out << "// Generated by tools/fontgen from src/graphics/font/glyphs.txt; edit that file instead.\n"
	       "#include \"graphics/Font.h\"\n\nnamespace font\n{\nconst int16_t glyphOffsets[256] = {";
	for (int c = 0; c < GLYPHS; c++)
		out << (c % 16 ? " " : "\n\t") << offsets[c] << ",";
	out << "\n};\n\nconst uint8_t glyphData[DATA_SIZE] = {";
	// The cast to int prints numbers; an unsigned char would be written as a raw character.
	for (size_t b = 0; b < data.size(); b++)
		out << (b % 24 ? " " : "\n\t") << int(data[b]) << ",";
	out << "\n};\n}\n";

	std::string outName = argv[2];
	// Writing under a temporary name first leaves the previous output in place when the write is
	// reported as failed.
	std::string tmpName = outName + ".tmp";
	{
		// The inner block closes the file, which flushes it, before the rename. Binary mode keeps
		// line ends as a single newline on every platform.
		std::ofstream file(tmpName, std::ios::binary);
		file << out.str();
		if (!file)
			Fail(outName, 0, "cannot write");
	}
	if (std::rename(tmpName.c_str(), outName.c_str()) != 0)
		Fail(outName, 0, "cannot replace");
	return 0;
}
