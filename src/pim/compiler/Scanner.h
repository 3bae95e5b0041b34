#pragma once

#include <istream>
#include <string>

#include "pim/compiler/Token.h"

namespace pim::compiler
{
// Cuts particle-program source into tokens, one character of look-ahead. It reports nothing
// itself: characters that begin no token come out as InvalidSymbol tokens.
class Scanner
{
public:
	explicit Scanner(std::istream& input);
	// The next token; at the end of the input an InvalidSymbol with empty text, every time.
	Token NextToken();
	void NextCharacter();

private:
	std::istream& input; // not owned
	char current = 0;    // look-ahead; NUL once the input is exhausted
	bool atEnd = false;  // the input has no more characters (a NUL byte inside it is not the end)
	std::string buffer;

	Token Name();
	Token Number();
	Token Macro();
	Token Operator(Symbol single, Symbol withEquals);
	Token Single(Symbol kind);
	void SkipSpaceAndComments();
};
}
