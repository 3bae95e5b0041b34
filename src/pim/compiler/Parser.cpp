/*
 * Compiles source text in one pass by recursive descent: the grammar methods read tokens and call
 * the generator at once, with no syntax tree in between. currentToken is the next token not yet
 * consumed, and the choice of rule rests on it. Operands are emitted before their operator, as the
 * stack machine needs, and a finished statement leaves nothing of its own on the data stack.
 * breakLabel and continueLabel carry the targets of the innermost neighbour statement down to its
 * body. Syntax errors leave by exception, so no image is built after one.
 */
#include "pim/compiler/Parser.h"

#include "pim/Errors.h"

namespace pim::compiler
{
// One level of blocks or expressions inside each other; deep sources fail cleanly instead
// of running out of native stack.
struct NestingGuard
{
	Parser& parser;
	explicit NestingGuard(Parser& parser) : parser(parser)
	{
		// Blocks and expressions share one count: an expression directly inside three nested
		// blocks is at level four.
		if (++parser.nesting > Parser::MaxNesting)
			throw ParserExpectException(parser.currentToken, "at most 256 nested levels");
	}
	~NestingGuard() { parser.nesting--; }
};

Parser::Parser(std::istream& input) :
	input(input), scanner(std::make_unique<Scanner>(input)), generator(std::make_unique<Generator>())
{
	// The grammar methods expect their first token to be loaded already.
	currentToken = scanner->NextToken();
}

Parser::~Parser() = default;

std::vector<uint8_t> Parser::Compile()
{
	Program();
	return generator->Output();
}

bool Parser::Accept(int kind)
{
	if (currentToken.kind != kind)
		return false;
	Advance();
	return true;
}

void Parser::Expect(int kind)
{
	// On a mismatch the token is not consumed, so the exception names the offending one.
	if (!Accept(kind))
		throw ParserExpectException(currentToken, kind);
}

Token Parser::Advance()
{
	previousToken = currentToken;
	if (!putBack.empty())
	{
		currentToken = putBack.back();
		putBack.pop_back();
	}
	else
		currentToken = scanner->NextToken();
	// This is the token just consumed, which lets callers write Advance().text to take a name and
	// step past it.
	return previousToken;
}

void Parser::PutBack()
{
	putBack.push_back(currentToken);
	currentToken = previousToken;
}

bool Parser::Check(int kind) const
{
	return currentToken.kind == kind;
}

bool Parser::IsTypeName() const
{
	return Check(Integer) || Check(Decimal) || Check(Particle);
}

bool Parser::StartsStatement() const
{
	// Keep this list in step with Statement. A kind listed here that Statement does not consume
	// would make the loop in Block run forever.
	switch (currentToken.kind)
	{
	case Neighbour:
	case If:
	case Kill:
	case Create:
	case Transform:
	case Get:
	case Break:
	case Continue:
	case Identifier:
		return true;
	default:
		return false;
	}
}

void Parser::Declare(const std::string& name)
{
	// With 4 bytes per variable, the 192nd lies at frame offset 764, which is byte 0 of the
	// machine's memory; one more would fall outside. A neighbour scope continues the outer
	// offsets, so the check covers the nested frames together.
	generator->DeclareVariable(name);
	// A neighbour scope's size is not known yet, but its offsets only grow from here.
	if (generator->FrameEnd() > MaxFrameBytes)
		throw ParserExpectException(currentToken, "at most 192 variables");
}

std::string Parser::StoredName()
{
	// These names go into the image's tables, where the length is a single byte. Call this before
	// consuming the token, since it reads currentToken.
	if (currentToken.text.size() > MaxNameLength)
		throw ParserExpectException(currentToken, "a name of at most 255 characters");
	return currentToken.text;
}

void Parser::Program()
{
	do
		FunctionDefinition();
	while (Check(Function));
}

void Parser::FunctionDefinition()
{
	Expect(Function);
	generator->PushScope(currentToken.text);
	Expect(Identifier);
	Expect(LeftBracket);
	if (!Check(RightBracket))
	{
		// Parameters are declared before any local variable, so they take frame offsets 0, 4 and
		// so on. Arguments pushed in the same order on a reset call stack land at bytes 764, 760
		// and so on, exactly where the loads look.
		Parameter();
		while (Accept(Comma))
			Parameter();
	}
	Expect(RightBracket);
	Block();
	Expect(End);
	generator->Return();
}

void Parser::Parameter()
{
	if (!IsTypeName())
		throw ParserExpectException(currentToken, "type name");
	Advance();
	Declare(currentToken.text);
	Expect(Identifier);
}

void Parser::Block()
{
	NestingGuard guard(*this);
	// A block takes at most one declaration line, before its statements. An "if" block opens no
	// scope of its own, so its variables belong to the surrounding function or neighbour statement
	// and stay visible after the block.
	if (IsTypeName())
		Declaration();
	while (StartsStatement())
		Statement();
}

void Parser::Declaration()
{
	// The type is not recorded: a variable is one 4-byte word whatever its type name.
	Advance(); // the type name
	Declare(currentToken.text);
	Expect(Identifier);
	while (Accept(Comma))
	{
		Declare(currentToken.text);
		Expect(Identifier);
	}
}

void Parser::Statement()
{
	switch (currentToken.kind)
	{
	case Neighbour:
		NeighbourStatement();
		break;
	case If:
		IfStatement();
		break;
	case Break:
		Advance();
		generator->Jump(breakLabel);
		break;
	case Continue:
		Advance();
		generator->Jump(continueLabel);
		break;
	case Identifier:
		AssignmentStatement();
		break;
	default:
		BuiltinCall();
		// A built-in call leaves one result word; as a statement nobody uses it, and without the
		// discard a loop would fill the data stack.
		generator->Discard();
		break;
	}
}

void Parser::AssignmentStatement()
{
	std::string const name = Advance().text;
	if (Accept(Assign))
	{
		Expression();
		generator->StoreVariable(name);
	}
	else if (Accept(Dot))
	{
		std::string const property = StoredName();
		Expect(Identifier);
		Expect(Assign);
		Expression();
		// The particle index is loaded after the value because storeprop expects the index on top.
		generator->LoadVariable(name);
		generator->StoreProperty(property);
	}
	// A bare name is an empty statement.
}

// Each branch ends with a jump past the others, so exactly one of them runs.
void Parser::IfStatement()
{
	std::string const prefix = generator->UniqueLabel("if");
	std::string const end = prefix + "End";
	Expect(If);
	Condition(prefix + "0");
	Expect(Then);
	Block();
	// k numbers the label to which the last condition jumps when false. In "if A .. elseif B ..
	// else", A jumps to label 0 in front of B's test, and B to label 1 in front of the else block.
	int k = 0;
	while (Check(ElseIf) || Check(Else))
	{
		generator->Jump(end);
		if (Accept(Else))
		{
			generator->Label(prefix + std::to_string(k));
			Block();
			// Marks the last false label as already placed, so it is not defined again below.
			k = -1;
			break;
		}
		Advance();
		generator->Label(prefix + std::to_string(k));
		Condition(prefix + std::to_string(k + 1));
		Expect(Then);
		Block();
		k++;
	}
	if (k >= 0)
		generator->Label(prefix + std::to_string(k));
	generator->Label(end);
	Expect(End);
}

// Scans the 3 x 3 cells around a particle, row by row from the top left, with the loop
// variable holding the particle in each cell or -1.
void Parser::NeighbourStatement()
{
	std::string const p = generator->UniqueLabel("neighbour");
	std::string const x = p + "X", y = p + "Y", minX = p + "minX", maxX = p + "maxX", maxY = p + "maxY";
	// Saved here and restored at the end, so that after an inner neighbour statement "break" and
	// "continue" refer to the outer one again.
	std::string const outerBreak = breakLabel, outerContinue = continueLabel;
	breakLabel = p + "End";
	continueLabel = p + "Continue";

	Expect(Neighbour);
	generator->PushLocalScope(p + "Start");
	std::string const variable = currentToken.text;
	Expect(Identifier);
	for (std::string const& name : {variable, x, y, minX, maxX, maxY})
		Declare(name);
	// Runs once per statement, since the loop jumps back to "Next" below it. "End" stands before
	// the return, so "break" gives the frame back too.
	generator->Enter();
	Expect(Of);
	Expression();
	// Leaves x with y on top. For a particle at (10, 20), the stores below set y to 19, maxY to
	// 21, x and minX to 9 and maxX to 11, and leave the stack empty.
	generator->GetPosition();
	generator->Duplicate();
	generator->Increment("-1");
	generator->StoreVariable(y);
	generator->Increment("1");
	generator->StoreVariable(maxY);
	generator->Duplicate();
	generator->Increment("-1");
	generator->Duplicate();
	generator->StoreVariable(x);
	generator->StoreVariable(minX);
	generator->Increment("1");
	generator->StoreVariable(maxX);
	Expect(Do);

	generator->Label(p + "Next");
	// While x is at most maxX, the cell is scanned. At x = 12 in the example, x returns to 9 and y
	// moves down a row; the loop ends when y reaches 22, after nine cells including the centre.
	generator->LoadVariable(x);
	generator->LoadVariable(maxX);
	generator->JumpLessEqual(p + "Begin");
	generator->LoadVariable(minX);
	generator->StoreVariable(x);
	generator->LoadVariable(y);
	generator->Increment("1");
	generator->Duplicate();
	generator->StoreVariable(y);
	generator->LoadVariable(maxY);
	generator->JumpGreater(p + "End");

	generator->Label(p + "Begin");
	generator->LoadVariable(x);
	generator->LoadVariable(y);
	// Gives -1 for an empty cell and for one outside the grid, so the border needs no special
	// case.
	generator->GetParticle();
	generator->StoreVariable(variable);
	Block();

	// "continue" lands here, on the step to the next cell.
	generator->Label(continueLabel);
	generator->LoadVariable(x);
	generator->Increment("1");
	generator->StoreVariable(x);
	generator->Jump(p + "Next");
	generator->Label(p + "End");
	generator->Return();
	Expect(End);

	breakLabel = outerBreak;
	continueLabel = outerContinue;
}

void Parser::Condition(const std::string& falseLabel)
{
	Expression();
	Token const op = Advance();
	// The operator is checked before the right operand, so that "if a then" names the "then".
	void (Generator::*inverse)(const std::string&) = nullptr;
	// The jump is taken when the condition fails, hence the opposite test: "a < b" emits jumpge to
	// falseLabel, and a true condition falls through into the block.
	switch (op.kind)
	{
	case Equal: inverse = &Generator::JumpNotEqual; break;
	case NotEqual: inverse = &Generator::JumpEqual; break;
	case Less: inverse = &Generator::JumpGreaterEqual; break;
	case LessEqual: inverse = &Generator::JumpGreater; break;
	case Greater: inverse = &Generator::JumpLessEqual; break;
	case GreaterEqual: inverse = &Generator::JumpLess; break;
	default: throw ParserExpectException(op, "conditional operator");
	}
	Expression();
	(generator.get()->*inverse)(falseLabel);
}

// operand { ( first or second ) operand }, each operator applied to the value built so far.
void Parser::LeftAssociative(void (Parser::*operand)(), int first, void (Generator::*firstEmit)(), int second,
	void (Generator::*secondEmit)())
{
	(this->*operand)();
	for (;;)
	{
		// Emitting right after each operand groups from the left: 8 - 3 - 2 subtracts 3, then 2,
		// and gives 3 rather than 7.
		void (Generator::*emit)() = Accept(first) ? firstEmit : Accept(second) ? secondEmit : nullptr;
		if (!emit)
			return;
		(this->*operand)();
		(generator.get()->*emit)();
	}
}

void Parser::Expression()
{
	NestingGuard guard(*this);
	LeftAssociative(&Parser::Term, Plus, &Generator::Add, Minus, &Generator::Subtract);
}

void Parser::Term()
{
	// Terms are complete before Expression emits its operator, so 2 + 3 * 4 becomes 2, 3, 4, mul,
	// add.
	LeftAssociative(&Parser::Factor, Multiply, &Generator::Multiply, Divide, &Generator::Divide);
}

void Parser::Factor()
{
	// A minus before a literal becomes part of the constant; before a bracket or a primary it
	// becomes a neg after the value. Only one sign is accepted, so "--5" is an error.
	bool const negated = Accept(Minus);
	if (Check(IntegerConstant) || Check(DecimalConstant))
	{
		generator->Constant((negated ? "-" : "") + Advance().text);
		return;
	}
	if (Accept(LeftBracket))
	{
		Expression();
		Expect(RightBracket);
	}
	else
		Primary();
	if (negated)
		generator->Negate();
}

void Parser::Primary()
{
	if (Check(RuntimeMacro))
	{
		generator->MacroConstant(StoredName());
		Advance();
		return;
	}
	if (Check(Identifier))
	{
		std::string const name = Advance().text;
		// The machine has no call instruction: a program function cannot be called.
		if (Check(LeftBracket))
			throw ParserExpectException(previousToken, "a built-in function");
		if (Accept(Dot))
		{
			std::string const property = StoredName();
			Expect(Identifier);
			// loadprop replaces the particle index on the stack with the field's value, so the
			// variable is loaded first.
			generator->LoadVariable(name);
			generator->LoadProperty(property);
			return;
		}
		generator->LoadVariable(name);
		return;
	}
	// A place that needs a value gets one: nothing else may stand here.
	if (!BuiltinCall())
		throw ParserExpectException(currentToken, "expression");
}

bool Parser::BuiltinCall()
{
	// Returns false without consuming or emitting anything, which leaves the error to the caller.
	switch (currentToken.kind)
	{
	case Kill: KillCall(); return true;
	case Create: CreateCall(); return true;
	case Transform: TransformCall(); return true;
	case Get: GetCall(); return true;
	default: return false;
	}
}

// keyword "(" expression { "," expression } ")", count expressions in all.
void Parser::BuiltinArguments(int keyword, int count)
{
	Expect(keyword);
	Expect(LeftBracket);
	// Arguments are pushed from left to right, so the last ends on top. Too few fail at the comma,
	// too many at the closing bracket.
	for (int k = 0; k < count; k++)
	{
		if (k)
			Expect(Comma);
		Expression();
	}
	Expect(RightBracket);
}

void Parser::KillCall()
{
	BuiltinArguments(Kill, 1);
	generator->KillParticle();
}

void Parser::CreateCall()
{
	// The order is slot, x, y, type, as the machine reads them from the deepest word up.
	BuiltinArguments(Create, 4);
	generator->CreateParticle();
}

void Parser::TransformCall()
{
	BuiltinArguments(Transform, 2);
	generator->TransformParticle();
}

void Parser::GetCall()
{
	BuiltinArguments(Get, 2);
	generator->GetParticle();
}
}
