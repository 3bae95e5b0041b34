#pragma once

#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace pim::compiler
{
// A variable: its name and its frame offset in bytes.
struct Definition
{
	std::string name;
	int offset;
};

// The variables visible in one function or one neighbour statement.
class Scope
{
public:
	std::vector<Definition> definitions; // in declaration order; lookup takes the first match
	int nextOffset = 0;                  // frame offset of the next declared variable
	int size = 0;                        // bytes this scope declared itself, 4 per variable

	// The frame offset of the variable; throws VariableNotFoundException.
	int GetVariable(const std::string& name) const;
};

// Receives the parser's calls one instruction at a time and builds the "PVM1" image: it
// turns variables into frame offsets, resolves labels at the end, leaves element ids and
// field offsets to the loader through the macro and property tables, and lists what it
// emits to the diagnostic output.
class Generator
{
public:
	Generator();
	~Generator();

	void Constant(const std::string& literal);
	void MacroConstant(const std::string& name);
	void LoadVariable(const std::string& name);
	void StoreVariable(const std::string& name);
	void Increment(const std::string& literal);
	void LoadProperty(const std::string& name);
	void StoreProperty(const std::string& name);
	void JumpEqual(const std::string& label);
	void JumpNotEqual(const std::string& label);
	void JumpGreater(const std::string& label);
	void JumpGreaterEqual(const std::string& label);
	void JumpLess(const std::string& label);
	void JumpLessEqual(const std::string& label);
	void Jump(const std::string& label);
	void Return();
	void Enter();
	void Discard();
	void Duplicate();
	void Add();
	void Subtract();
	void Multiply();
	void Divide();
	void Negate();
	void CreateParticle();
	void TransformParticle();
	void GetParticle();
	void GetPosition();
	void KillParticle();

	void PushScope(const std::string& functionName);
	void PushLocalScope(const std::string& label);
	void DeclareVariable(const std::string& name);
	// Where the next variable of the current scope would lie: the frame's end so far.
	int FrameEnd() const { return currentScope ? currentScope->nextOffset : 0; }
	std::string UniqueLabel(const std::string& prefix);
	void DefineLabel(const std::string& name);
	void Label(const std::string& name);

	// The finished image, also written to "test.pvm"; throws SymbolNotFoundException.
	std::vector<uint8_t> Output();

private:
	// A 4-byte operand that is filled in later, and what fills it.
	struct Placeholder
	{
		size_t position;
		std::string name;
	};
	struct ValuePlaceholder
	{
		size_t position;
		const Scope* scope;
	};
	struct LabelRecord
	{
		std::string name;
		int instruction;
	};

	std::vector<uint8_t> code;
	int instructionCounter = 0;
	int labelCounter = 0;
	Scope* currentScope = nullptr;
	std::vector<Scope*> scopeStack;
	std::vector<std::unique_ptr<Scope>> scopes; // every scope made, kept for Output's sizes
	std::vector<LabelRecord> labels;
	std::vector<Placeholder> labelPlaceholders;
	std::vector<ValuePlaceholder> valuePlaceholders;
	std::vector<Placeholder> macroPlaceholders;
	std::vector<Placeholder> propertyPlaceholders;
	std::ostream& listing;

	void Emit(int opcode, const std::string& line);
	void Emit(int opcode, int32_t operand, const std::string& line);
	size_t EmitPlaceholder(int opcode, const std::string& line);
	void EmitJump(int opcode, const char* mnemonic, const std::string& label);
	Scope& Current(); // the current scope; throws when no function is open
};
}
