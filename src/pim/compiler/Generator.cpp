/*
 * Builds bytecode from the parser's calls and packs it into a program image. Instruction calls
 * append an opcode byte, plus a 4-byte operand where there is one, to a single code buffer, while
 * a separate counter numbers the instructions, because jumps name instruction indices and not byte
 * positions. Operands not yet known are written as 0 and their byte positions remembered; Output
 * fills in labels and frame sizes and passes the macro and property positions on as tables.
 * Variable offsets come from the current scope, so a scope must be open and the name declared
 * before it is used.
 */
#include "pim/compiler/Generator.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <unistd.h>

#include "common/Format.h"
#include "pim/Diagnostics.h"
#include "pim/Errors.h"
#include "pim/Image.h"

namespace pim::compiler
{
namespace
{
constexpr const char* ImageCopyName = "test.pvm";

// The copy goes to a temporary file first and replaces "test.pvm" only when it is whole;
// a failure leaves the old file and is otherwise ignored.
void WriteImageCopy(const std::vector<uint8_t>& image)
{
	// The process id keeps two processes compiling in the same directory from writing to one
	// temporary file.
	std::string const temporary = std::string(ImageCopyName) + ".tmp" + std::to_string(getpid());
	{
		std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
		out.write(reinterpret_cast<const char*>(image.data()), std::streamsize(image.size()));
		// Closing first flushes the buffered bytes, so the test below also catches a write that
		// fails only at the end, as on a full disk.
		out.close();
		if (!out)
		{
			std::remove(temporary.c_str());
			return;
		}
	}
	if (std::rename(temporary.c_str(), ImageCopyName) != 0)
		std::remove(temporary.c_str());
}
}

int Scope::GetVariable(const std::string& name) const
{
	// A local scope's list begins with a copy of the enclosing one, so this one search also finds
	// outer variables.
	for (Definition const& d : definitions)
		if (d.name == name)
			return d.offset;
	throw VariableNotFoundException(name);
}

Generator::Generator() : listing(DiagnosticOut()) {}

Generator::~Generator() = default;

Scope& Generator::Current()
{
	// The parser opens a function before anything is declared or looked up.
	if (!currentScope)
		throw VariableNotFoundException("");
	return *currentScope;
}

void Generator::Emit(int opcode, const std::string& line)
{
	code.push_back(uint8_t(opcode));
	instructionCounter++;
	listing << line << std::endl;
}

void Generator::Emit(int opcode, int32_t operand, const std::string& line)
{
	code.push_back(uint8_t(opcode));
	instructionCounter++;
	AppendWord(code, uint32_t(operand));
	listing << line << std::endl;
}

size_t Generator::EmitPlaceholder(int opcode, const std::string& line)
{
	Emit(opcode, 0, line);
	// The operand is the last word emitted. For the first instruction the opcode takes byte 0, the
	// size becomes 5 and the operand's position is 1.
	return code.size() - 4;
}

void Generator::EmitJump(int opcode, const char* mnemonic, const std::string& label)
{
	size_t const at = EmitPlaceholder(opcode, std::string(mnemonic) + " " + label);
	labelPlaceholders.push_back({at, label});
}

void Generator::Constant(const std::string& literal)
{
	Emit(OpConst, format::string_to_number(literal), "const " + literal);
}

void Generator::MacroConstant(const std::string& name)
{
	macroPlaceholders.push_back({EmitPlaceholder(OpConst, "const " + name), name});
}

void Generator::LoadVariable(const std::string& name)
{
	Emit(OpLoad, Current().GetVariable(name), "load " + name);
}

void Generator::StoreVariable(const std::string& name)
{
	Emit(OpStore, Current().GetVariable(name), "store " + name);
}

void Generator::Increment(const std::string& literal)
{
	Emit(OpInc, format::string_to_number(literal), "inc " + literal);
}

void Generator::LoadProperty(const std::string& name)
{
	propertyPlaceholders.push_back({EmitPlaceholder(OpLoadProp, "loadprop " + name), name});
}

// At run time the particle index must be on top of the stack and the new value right below it.
void Generator::StoreProperty(const std::string& name)
{
	propertyPlaceholders.push_back({EmitPlaceholder(OpStoreProp, "storeprop " + name), name});
}

// The conditional jumps compare the word below the top with the top: after a and then b are
// pushed, jumpl jumps when a < b. Both words are popped either way. The label may be defined
// later.
void Generator::JumpEqual(const std::string& label) { EmitJump(OpJumpE, "jumpe", label); }
void Generator::JumpNotEqual(const std::string& label) { EmitJump(OpJumpNE, "jumpne", label); }
void Generator::JumpGreater(const std::string& label) { EmitJump(OpJumpG, "jumpg", label); }
void Generator::JumpGreaterEqual(const std::string& label) { EmitJump(OpJumpGE, "jumpge", label); }
void Generator::JumpLess(const std::string& label) { EmitJump(OpJumpL, "jumpl", label); }
void Generator::JumpLessEqual(const std::string& label) { EmitJump(OpJumpLE, "jumple", label); }
void Generator::Jump(const std::string& label) { EmitJump(OpJump, "jump", label); }

void Generator::Return()
{
	// The size is read here and not patched later, so this call must follow the scope's last
	// declaration.
	Scope& scope = Current();
	Emit(OpReturn, scope.size, "return " + std::to_string(scope.size));
	// Back to the enclosing scope, or to none after a function. The closed scope stays alive in
	// scopes, because value placeholders may still point to it.
	currentScope = scopeStack.empty() ? nullptr : scopeStack.back();
	if (!scopeStack.empty())
		scopeStack.pop_back();
}

void Generator::Enter()
{
	// The body can declare more variables after this instruction, so Output reads the size. Six
	// variables declared before it and one in the body give 28.
	valuePlaceholders.push_back({EmitPlaceholder(OpEnter, "enter #"), &Current()});
}

void Generator::Discard() { Emit(OpDiscard, "discard"); }
void Generator::Duplicate() { Emit(OpDuplicate, "duplicate"); }
void Generator::Add() { Emit(OpAdd, "add"); }
void Generator::Subtract() { Emit(OpSub, "sub"); }
void Generator::Multiply() { Emit(OpMul, "mul"); }
void Generator::Divide() { Emit(OpDiv, "div"); }
void Generator::Negate() { Emit(OpNeg, "neg"); }
void Generator::CreateParticle() { Emit(OpCreate, "create"); }
void Generator::TransformParticle() { Emit(OpTransform, "transform"); }
void Generator::GetParticle() { Emit(OpGetPart, "getpart"); }
void Generator::GetPosition() { Emit(OpGetPos, "getpos"); }
void Generator::KillParticle() { Emit(OpKill, "kill"); }

void Generator::PushScope(const std::string& functionName)
{
	if (currentScope)
		scopeStack.push_back(currentScope);
	scopes.push_back(std::make_unique<Scope>());
	currentScope = scopes.back().get();
	Label(functionName);
}

void Generator::PushLocalScope(const std::string& label)
{
	Scope& outer = Current();
	scopeStack.push_back(&outer);
	auto scope = std::make_unique<Scope>();
	// The copy keeps outer variables reachable at their offsets, and new ones go behind them. size
	// stays 0, so enter and return move the call stack only by what this scope adds. The outer
	// nextOffset is untouched, so two neighbour statements in a row reuse the same bytes.
	scope->definitions = outer.definitions;
	scope->nextOffset = outer.nextOffset;
	scopes.push_back(std::move(scope));
	currentScope = scopes.back().get();
	Label(label);
}

void Generator::DeclareVariable(const std::string& name)
{
	Scope& scope = Current();
	scope.definitions.push_back({name, scope.nextOffset});
	listing << "#declare " << name << " " << scope.nextOffset << std::endl;
	scope.nextOffset += 4;
	scope.size += 4;
}

std::string Generator::UniqueLabel(const std::string& prefix)
{
	// The last underscore keeps appended numbers apart: without it, "if_1" with 11 and "if_11"
	// with 1 would both give "if_111".
	return prefix + "_" + std::to_string(labelCounter++) + "_";
}

void Generator::DefineLabel(const std::string& name)
{
	// A label stands for the next instruction to be emitted, so two labels in a row share one
	// index.
	labels.push_back({name, instructionCounter});
}

void Generator::Label(const std::string& name)
{
	DefineLabel(name);
	listing << "." << name << std::endl;
}

std::vector<uint8_t> Generator::Output()
{
	for (Placeholder const& p : labelPlaceholders)
	{
		// The first record with the name wins, so label names must be unique across the whole
		// program.
		auto found = std::find_if(labels.begin(), labels.end(), [&](const LabelRecord& l) { return l.name == p.name; });
		if (found == labels.end())
			throw SymbolNotFoundException(p.name);
		listing << "Setting placeholder at " << p.position << " with " << found->instruction << " for" << p.name
				<< std::endl;
		WriteWord(&code[p.position], uint32_t(found->instruction));
	}
	for (ValuePlaceholder const& p : valuePlaceholders)
	{
		listing << "Setting value placeholder at " << p.position << " with " << p.scope->size << std::endl;
		WriteWord(&code[p.position], uint32_t(p.scope->size));
	}

	auto table = [](const std::vector<Placeholder>& entries) {
		std::vector<uint8_t> out;
		for (Placeholder const& p : entries)
		{
			// An entry is the operand's byte position within the code section, one length byte and
			// the name without a terminator. Names over 255 bytes would not fit the length byte
			// and must be refused earlier.
			AppendWord(out, uint32_t(p.position));
			out.push_back(uint8_t(p.name.size()));
			out.insert(out.end(), p.name.begin(), p.name.end());
		}
		return out;
	};
	std::vector<uint8_t> const macros = table(macroPlaceholders);
	std::vector<uint8_t> const properties = table(propertyPlaceholders);
	// The header takes 16 bytes: the signature, then the three section sizes in the order in which
	// the sections follow.
	std::vector<uint8_t> image(ImageSignature, ImageSignature + 4);
	AppendWord(image, uint32_t(macros.size()));
	AppendWord(image, uint32_t(properties.size()));
	AppendWord(image, uint32_t(code.size()));
	image.insert(image.end(), macros.begin(), macros.end());
	image.insert(image.end(), properties.begin(), properties.end());
	image.insert(image.end(), code.begin(), code.end());
	WriteImageCopy(image);
	return image;
}
}
