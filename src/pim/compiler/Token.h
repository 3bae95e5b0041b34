#pragma once

#include <cstdint>
#include <string>

namespace pim::compiler
{
// Token kinds; the numbers index SymbolNames.
enum Symbol : int32_t
{
	Assign = 0,
	Function,
	LeftBracket,
	RightBracket,
	Divide,
	Multiply,
	Plus,
	Minus,
	Modulus,
	IntegerConstant,
	DecimalConstant,
	ParticleConstant, // no source text produces it
	Integer,
	Decimal,
	Particle,
	Is,
	Less,
	LessEqual,
	Greater,
	GreaterEqual,
	Equal,
	NotEqual,
	Neighbour,
	Do,
	Of,
	Break,
	Continue,
	If,
	Else,
	ElseIf,
	Then,
	End,
	Kill,
	Create,
	Transform,
	Get,
	RuntimeMacro,
	Identifier,
	Comma,
	Dot,
	InvalidSymbol, // the end of the input, or a character that begins no token
	SymbolCount,
};

// The printed name of every kind; the lower-case words double as the keyword table.
extern const char* const SymbolNames[SymbolCount];

// One token as the parser and its messages see it.
struct Token
{
	int32_t kind = InvalidSymbol; // Symbol
	std::string text;             // names folded to lower case, macro names to upper case and
	                              // without brackets, everything else as written; empty at the end

	static std::string SymbolName(int kind);
};
}
