/*
 * Builds the texts of the compile and load exceptions. Apart from the one with a fixed text, each
 * composes its message in the constructor and stores it, so what() returns a pointer that is valid
 * only while the exception object lives.
 */
#include "pim/Errors.h"

#include "pim/compiler/Token.h"

namespace pim
{
const char* InvalidProgramException::what() const noexcept
{
	return "Invalid program";
}

UnresolvedValueException::UnresolvedValueException(const std::string& name) : message("Unresolved value: " + name) {}

const char* UnresolvedValueException::what() const noexcept
{
	return message.c_str();
}

namespace compiler
{
// With expected as "number" and a token whose text is "end", the message reads "Expecting number
// got end".
ParserExpectException::ParserExpectException(const Token& found, const std::string& expected) :
	message("Expecting " + expected + " got " + found.text)
{
}

// Turns the symbol number into its name first, so both constructors produce the same wording.
ParserExpectException::ParserExpectException(const Token& found, int expectedSymbol) :
	ParserExpectException(found, Token::SymbolName(expectedSymbol))
{
}

const char* ParserExpectException::what() const noexcept
{
	return message.c_str();
}

SymbolNotFoundException::SymbolNotFoundException(const std::string& name) :
	message("Could not find the symbol \"" + name + "\".")
{
}

const char* SymbolNotFoundException::what() const noexcept
{
	return message.c_str();
}

VariableNotFoundException::VariableNotFoundException(const std::string& name) :
	message("Could not find the variable \"" + name + "\" in the current scope")
{
}

const char* VariableNotFoundException::what() const noexcept
{
	return message.c_str();
}
}
}
