/*
 * Feeds short program texts to the Scanner and compares the tokens it hands back. Scan calls
 * NextToken until the end and prints each token as one string, so a case is just a source and its
 * expected strings. The scanner keeps reading from the stream it was built on, so the stream is
 * declared first and outlives it.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "pim/compiler/Scanner.h"

using namespace pim::compiler;

namespace
{
// Every token of the source up to the end, printed as "KIND:text".
std::vector<std::string> Scan(const std::string& source)
{
	std::istringstream in(source);
	Scanner scanner(in);
	std::vector<std::string> tokens;
	for (;;)
	{
		Token const t = scanner.NextToken();
		// A bad character and the end share one kind, and only the empty text marks the end.
		// Testing the kind alone would stop at the first "?" and lose the tokens after it.
		if (t.kind == InvalidSymbol && t.text.empty())
			break;
		tokens.push_back(Token::SymbolName(t.kind) + ":" + t.text);
	}
	return tokens;
}

using Tokens = std::vector<std::string>;

TEST(ParticleProgramScanner, TokensOfTheLanguage)
{
	struct Case
	{
		std::string source;
		Tokens tokens;
	};
	// The longest operator wins, so "===" splits into "==" and "=". A number takes one point at
	// most: "1.2.3" gives 1.2, a point and 3. The source with a zero byte and its expected text
	// carry explicit lengths, 3 and 16, because a plain C string would end at that byte.
	Case const cases[] = {
		{"x===y", {"IDENTIFIER:x", "==:==", "=:=", "IDENTIFIER:y"}},
		{"a<=b", {"IDENTIFIER:a", "<=:<=", "IDENTIFIER:b"}},
		{"<== >", {"<=:<=", "=:=", ">:>"}},
		{"x!=y", {"IDENTIFIER:x", "!=:!=", "IDENTIFIER:y"}},
		{"! x", {"INVALID SYMBOL:!", "IDENTIFIER:x"}},
		{"? #", {"INVALID SYMBOL:?", "INVALID SYMBOL:#"}},
		{"my_var", {"IDENTIFIER:my", "INVALID SYMBOL:_", "IDENTIFIER:var"}},
		{"END End end Foo1", {"end:end", "end:end", "end:end", "IDENTIFIER:foo1"}},
		{"is particle neighbour elseif", {"is:is", "particle:particle", "neighbour:neighbour", "elseif:elseif"}},
		{"3.75 3. 1.2.3 42", {"DECIMAL:3.75", "DECIMAL:3.", "DECIMAL:1.2", ".:.", "INTEGER:3", "INTEGER:42"}},
		{".5", {".:.", "INTEGER:5"}},
		{"[default_pt_dust]", {"RUNTIMEMACRO:DEFAULT_PT_DUST"}},
		{"[dust) x", {"RUNTIMEMACRO:DUST", "IDENTIFIER:x"}},
		{"[]", {"RUNTIMEMACRO:"}},
		{"[dust ]", {"RUNTIMEMACRO:DUST", "INVALID SYMBOL:]"}},
		{"[dust", {"RUNTIMEMACRO:DUST"}},
		{"a // b\nc", {"IDENTIFIER:a", "IDENTIFIER:c"}},
		{"a / b", {"IDENTIFIER:a", "/:/", "IDENTIFIER:b"}},
		{"a // last line", {"IDENTIFIER:a"}},
		{"( ) * + - % , .", {"(:(", "):)", "*:*", "+:+", "-:-", "%:%", ",:,", ".:."}},
		{"caf\xC3\xA9", {"IDENTIFIER:caf", "INVALID SYMBOL:\xC3", "INVALID SYMBOL:\xA9"}},
		{std::string("a\0b", 3), {"IDENTIFIER:a", std::string("INVALID SYMBOL:\0", 16), "IDENTIFIER:b"}},
		{"", {}},
	};
	for (Case const& c : cases)
		EXPECT_EQ(Scan(c.source), c.tokens) << c.source;
}

TEST(ParticleProgramScanner, TheEndRepeats)
{
	std::istringstream in("x");
	Scanner scanner(in);
	EXPECT_EQ(scanner.NextToken().kind, Identifier);
	for (int k = 0; k < 3; k++)
	{
		Token const t = scanner.NextToken();
		EXPECT_EQ(t.kind, InvalidSymbol);
		EXPECT_EQ(t.text, "");
	}
}
}
