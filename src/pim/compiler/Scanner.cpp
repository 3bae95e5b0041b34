/*
 * Cuts source text into tokens with one character of look-ahead. NextToken skips white space,
 * picks a helper by the first character and returns what it builds; each helper consumes its token
 * and leaves current on the character after it. The constructor already reads the first character,
 * so the stream must be ready by then. The buffer is scratch space, cleared by each helper that
 * uses it.
 */
#include "pim/compiler/Scanner.h"

namespace pim::compiler
{
// The order must match the Symbol enumeration. Name searches the whole table, but a folded name
// holds just lower-case letters and digits, so operators and upper-case entries cannot match it.
const char* const SymbolNames[SymbolCount] = {
	"=", "function", "(", ")", "/", "*", "+", "-", "%", "INTEGER", "DECIMAL", "PARTICLE", "integer", "decimal",
	"particle", "is", "<", "<=", ">", ">=", "==", "!=", "neighbour", "do", "of", "break", "continue", "if", "else",
	"elseif", "then", "end", "kill", "create", "transform", "get", "RUNTIMEMACRO", "IDENTIFIER", ",", ".",
	"INVALID SYMBOL",
};

std::string Token::SymbolName(int kind)
{
	return kind >= 0 && kind < SymbolCount ? SymbolNames[kind] : "";
}

namespace
{
// ASCII classes only: bytes of 128 and more belong to none.
bool IsLetter(char c)
{
	return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool IsDigit(char c)
{
	return c >= '0' && c <= '9';
}

bool IsSpace(char c)
{
	return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

char Lower(char c)
{
	return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
}

char Upper(char c)
{
	return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c;
}
}

Scanner::Scanner(std::istream& input) : input(input)
{
	NextCharacter();
}

void Scanner::NextCharacter()
{
	// Kept as an int so that the end marker stays distinct from a byte of 255.
	int const c = input.get();
	atEnd = c == std::char_traits<char>::eof();
	current = atEnd ? 0 : char(c);
}

void Scanner::SkipSpaceAndComments()
{
	while (!atEnd && IsSpace(current))
		NextCharacter();
}

Token Scanner::NextToken()
{
	for (;;)
	{
		SkipSpaceAndComments();
		if (atEnd)
			return Token{InvalidSymbol, ""};
		if (IsLetter(current))
			return Name();
		if (IsDigit(current))
			return Number();
		switch (current)
		{
		case '[': return Macro();
		case '=': return Operator(Assign, Equal);
		case '<': return Operator(Less, LessEqual);
		case '>': return Operator(Greater, GreaterEqual);
		case '!': return Operator(InvalidSymbol, NotEqual); // "!" alone begins no token
		case '(': return Single(LeftBracket);
		case ')': return Single(RightBracket);
		case '*': return Single(Multiply);
		case '+': return Single(Plus);
		case '-': return Single(Minus);
		case '%': return Single(Modulus);
		case ',': return Single(Comma);
		case '.': return Single(Dot);
		// The next character decides: in "a / b" the slash is already consumed when Divide is
		// returned, while "//" drops the rest of the line and goes round the loop again.
		case '/':
			NextCharacter();
			if (atEnd || current != '/')
				return Token{Divide, "/"};
			// A comment runs to the end of its line; the line break is white space.
			while (!atEnd && current != '\r' && current != '\n')
				NextCharacter();
			continue;
		// Single consumes the unknown character as well; left in place, it would come back on
		// every call.
		default: return Single(InvalidSymbol);
		}
	}
}

Token Scanner::Name()
{
	buffer.clear();
	while (!atEnd && (IsLetter(current) || IsDigit(current)))
	{
		buffer += Lower(current);
		NextCharacter();
	}
	for (int kind = 0; kind < SymbolCount; kind++)
		if (buffer == SymbolNames[kind])
			return Token{kind, buffer};
	return Token{Identifier, buffer};
}

Token Scanner::Number()
{
	buffer.clear();
	while (!atEnd && IsDigit(current))
	{
		buffer += current;
		NextCharacter();
	}
	// "12.5" and "3." are each one decimal, while "1.2.3" gives "1.2", a Dot and "3".
	if (atEnd || current != '.')
		return Token{IntegerConstant, buffer};
	do
	{
		buffer += current;
		NextCharacter();
	} while (!atEnd && IsDigit(current));
	return Token{DecimalConstant, buffer};
}

Token Scanner::Macro()
{
	NextCharacter(); // the "["
	buffer.clear();
	while (!atEnd && (IsLetter(current) || IsDigit(current) || current == '_' || current == '-'))
	{
		buffer += Upper(current);
		NextCharacter();
	}
	// Whatever ends the name is consumed with it, normally the "]".
	if (!atEnd)
		NextCharacter();
	return Token{RuntimeMacro, buffer};
}

Token Scanner::Operator(Symbol single, Symbol withEquals)
{
	// Saved before NextCharacter overwrites it. "===" comes out as Equal followed by Assign.
	std::string text(1, current);
	NextCharacter();
	if (atEnd || current != '=')
		return Token{single, text};
	NextCharacter();
	return Token{withEquals, text + "="};
}

Token Scanner::Single(Symbol kind)
{
	Token t{kind, std::string(1, current)};
	NextCharacter();
	return t;
}
}
