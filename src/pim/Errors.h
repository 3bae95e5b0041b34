#pragma once

#include <exception>
#include <string>

// Why a particle program could not be compiled or loaded; what() is the whole message.
namespace pim
{
// The loader met a malformed image: "Invalid program".
class InvalidProgramException : public std::exception
{
public:
	const char* what() const noexcept override;
};

// A macro or property name of the image names nothing in the simulation.
class UnresolvedValueException : public std::exception
{
public:
	explicit UnresolvedValueException(const std::string& name);
	const char* what() const noexcept override;

private:
	std::string message; // "Unresolved value: " + name
};

namespace compiler
{
struct Token;

// The current token is not the one the grammar needs.
class ParserExpectException : public std::exception
{
public:
	ParserExpectException(const Token& found, const std::string& expected);
	ParserExpectException(const Token& found, int expectedSymbol);
	const char* what() const noexcept override;

private:
	std::string message; // "Expecting " + expected + " got " + the found token's text
};

// A jump names a label that was never marked.
class SymbolNotFoundException : public std::exception
{
public:
	explicit SymbolNotFoundException(const std::string& name);
	const char* what() const noexcept override;

private:
	std::string message;
};

// A load or store names no variable of the function being compiled.
class VariableNotFoundException : public std::exception
{
public:
	explicit VariableNotFoundException(const std::string& name);
	const char* what() const noexcept override;

private:
	std::string message;
};
}
}
