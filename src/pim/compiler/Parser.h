#pragma once

#include <cstdint>
#include <istream>
#include <memory>
#include <string>
#include <vector>

#include "pim/compiler/Generator.h"
#include "pim/compiler/Scanner.h"
#include "pim/compiler/Token.h"

namespace pim::compiler
{
// Compiles one particle program in a single recursive-descent pass: one token of
// look-ahead, code generated as each construct is recognised, no syntax tree.
class Parser
{
public:
	static constexpr int MaxNesting = 256;    // blocks and expressions inside each other
	static constexpr int MaxFrameBytes = 768; // 192 variables: every frame offset stays in memory
	static constexpr size_t MaxNameLength = 255; // an image stores a name's length in one byte

	explicit Parser(std::istream& input);
	~Parser();

	// The "PVM1" image; throws ParserExpectException, VariableNotFoundException or
	// SymbolNotFoundException. One source, one compile.
	std::vector<uint8_t> Compile();

private:
	std::istream& input;
	std::unique_ptr<Scanner> scanner;
	std::unique_ptr<Generator> generator;
	Token currentToken;
	Token previousToken;
	std::vector<Token> putBack;
	std::string breakLabel;    // the innermost neighbour statement's end; empty outside one
	std::string continueLabel; // where its scan goes on with the next cell
	int nesting = 0;

	bool Accept(int kind);
	void Expect(int kind);
	Token Advance();
	void PutBack();
	bool Check(int kind) const;

	void Program();
	void FunctionDefinition();
	void Parameter();
	void Block();
	void Declaration();
	void Statement();
	void AssignmentStatement();
	void IfStatement();
	void NeighbourStatement();
	void Condition(const std::string& falseLabel);
	void Expression();
	void Term();
	void LeftAssociative(void (Parser::*operand)(), int first, void (Generator::*firstEmit)(), int second,
		void (Generator::*secondEmit)());
	void Factor();
	void Primary();
	bool BuiltinCall();
	void KillCall();
	void CreateCall();
	void TransformCall();
	void GetCall();
	void BuiltinArguments(int keyword, int count);

	void Declare(const std::string& name);
	std::string StoredName(); // the current token's text, refused when an image cannot hold it
	bool IsTypeName() const;
	bool StartsStatement() const;

	friend struct NestingGuard;
};
}
