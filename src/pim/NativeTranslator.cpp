// CompileNative: the 32-bit x86 templates of a loaded program, as text. EDI is the data
// stack pointer, ESI the call stack pointer, EBP the frame base; a template stops where
// its operand would follow. Nothing is assembled or run.
#include <string>
#include <vector>

#include "pim/Image.h"
#include "pim/VirtualMachine.h"

namespace pim
{
namespace
{
using Templates = std::vector<const char*>;

// The compare-and-jump shape: pop both, compare, skip the jump unless the condition holds.
Templates ConditionalJump(const char* skip)
{
	return {"83 C7 04", "8B 47 FC", "3B 47 F7", skip, "FF 25"};
}

Templates TemplatesOf(int opcode)
{
	switch (opcode)
	{
	case OpLoad: return {"83 EF 04", "8B 85", "89 07"};
	case OpStore: return {"8B 07", "89 85", "83 C7 04"};
	case OpConst: return {"83 EF 04", "C7 07"};
	case OpInc: return {"81 07"};
	case OpDiscard: return {"83 C7 04"};
	case OpDuplicate: return {"8B 07", "83 EF 04", "89 07"};
	case OpAdd: return {"8B 07", "01 47 04", "83 C7 04"};
	case OpSub: return {"8B 07", "29 47 04", "83 C7 04"};
	case OpMul: return {"8B 47 04", "F7 2F", "89 47 04", "83 C7 04"};
	case OpDiv: return {"8B 47 04", "99", "F7 3F", "89 47 04", "83 C7 04"};
	case OpModulo: return {"8B 47 04", "99", "F7 3F", "89 57 04", "83 C7 04"};
	case OpNeg: return {"F7 1F"};
	case OpJumpE: return ConditionalJump("75 06");
	case OpJumpNE: return ConditionalJump("74 06");
	case OpJumpG: return ConditionalJump("7E 06");
	case OpJumpGE: return ConditionalJump("7C 06");
	case OpJumpL: return ConditionalJump("7D 06");
	case OpJumpLE: return ConditionalJump("7F 06");
	case OpReturn: return {"81 C6"};
	case OpEnter: return {"81 EE"};
	default: return {}; // the particle instructions and jump have no template
	}
}
}

int VirtualMachine::CompileNative(std::vector<std::string>* templates)
{
	for (; programCounter < instructionCount; programCounter++)
	{
		if (programCounter < 0)
			continue;
		for (const char* text : TemplatesOf(instructions[programCounter].opcode))
			if (templates)
				templates->push_back(text);
	}
	return programCounter;
}
}
