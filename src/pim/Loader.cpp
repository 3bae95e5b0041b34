// LoadProgram: resolve the image's tables against the simulation, then decode and verify
// the code, so that running it needs no check but the data stack's depth.
#include <cstring>
#include <ostream>
#include <string>

#include "pim/Diagnostics.h"
#include "pim/Errors.h"
#include "pim/Image.h"
#include "pim/VirtualMachine.h"
#include "simulation/Simulation.h"

namespace pim
{
namespace
{
// One {position, name} entry of a macro or property table.
struct TableEntry
{
	uint32_t position;
	std::string name;
};

// The entries of the table in bytes [begin, end) of the image; fewer than five bytes left
// hold no entry and are skipped.
std::vector<TableEntry> ReadTable(const std::vector<uint8_t>& image, size_t begin, size_t end)
{
	std::vector<TableEntry> entries;
	size_t at = begin;
	while (end - at >= TableEntryHeaderSize)
	{
		uint32_t const position = ReadWord(&image[at]);
		size_t const length = image[at + 4];
		at += TableEntryHeaderSize;
		if (length > end - at)
			throw InvalidProgramException();
		entries.push_back({position, std::string(reinterpret_cast<const char*>(&image[at]), length)});
		at += length;
	}
	return entries;
}

// The id of the enabled element with this identifier; the last of several wins.
int ResolveElement(const Simulation& sim, const std::string& name)
{
	int found = -1;
	for (int id = 0; id < PT_NUM; id++)
	{
		Element const& el = sim.elements[id];
		if (el.Enabled && el.Identifier && name == el.Identifier)
			found = id;
	}
	if (found < 0)
		throw UnresolvedValueException(name);
	return found;
}

// The byte offset of the particle field of this name, listing each one examined.
int ResolveProperty(const std::vector<PropertyInfo>& properties, const std::string& name)
{
	for (PropertyInfo const& property : properties)
	{
		DiagnosticOut() << property.Offset << "\n";
		if (property.Name == name && property.Type >= 0 && property.Type <= FloatValue)
			return int(property.Offset);
	}
	throw UnresolvedValueException(name);
}

// Writes the resolved value into the operand the entry names ("Macro" or "Property" insertion).
void Insert(std::vector<uint8_t>& image, size_t codeStart, size_t codeSize, const char* kind, const TableEntry& entry,
	int value)
{
	if (uint64_t(entry.position) + 4 > codeSize)
		throw InvalidProgramException();
	DiagnosticOut() << kind << " insertion [" << entry.name << "] at " << entry.position << " with " << value << "\n";
	WriteWord(&image[codeStart + entry.position], uint32_t(value));
}

// Every operand in its range: frame offsets inside memory, frame sizes within the call
// stack, field offsets on a word of the particle, jumps inside the code or just past it.
bool OperandValid(const Instruction& in, int instructionCount)
{
	int32_t const n = in.operand;
	if (IsJump(in.opcode))
		return n >= 0 && n <= instructionCount;
	switch (in.opcode)
	{
	case OpLoad:
	case OpStore:
		return n >= 0 && n <= VirtualMachine::MaxFrameOffset;
	case OpEnter:
	case OpReturn:
		return n >= 0 && n <= VirtualMachine::CallStackStart;
	case OpLoadProp:
	case OpStoreProp:
		// Whole words only: a field write can never reach into the type's upper bytes.
		return n >= 0 && n <= VirtualMachine::MaxPropertyOffset && n % 4 == 0;
	default:
		return true;
	}
}

std::vector<Instruction> Decode(const uint8_t* code, size_t size)
{
	std::vector<Instruction> out;
	size_t at = 0;
	while (at < size)
	{
		Instruction in{code[at++], 0};
		if (in.opcode >= OpcodeCount)
			throw InvalidProgramException();
		if (HasOperand(in.opcode))
		{
			if (size - at < 4)
				throw InvalidProgramException();
			in.operand = int32_t(ReadWord(code + at));
			at += 4;
			DiagnosticErr() << "Got integer " << in.operand << "\n";
		}
		out.push_back(in);
	}
	return out;
}
}

void VirtualMachine::LoadProgram(std::vector<uint8_t>& image)
{
	loaded = false;
	if (image.size() < ImageHeaderSize || std::memcmp(image.data(), ImageSignature, 4) != 0)
		throw InvalidProgramException();
	uint64_t const macroSize = ReadWord(&image[4]);
	uint64_t const propertySize = ReadWord(&image[8]);
	uint64_t const codeSize = ReadWord(&image[12]);
	if (ImageHeaderSize + macroSize + propertySize + codeSize > image.size())
		throw InvalidProgramException();
	size_t const macroStart = ImageHeaderSize;
	size_t const propertyStart = macroStart + macroSize;
	size_t const codeStart = propertyStart + propertySize;

	for (TableEntry const& entry : ReadTable(image, macroStart, propertyStart))
	{
		Insert(image, codeStart, codeSize, "Macro", entry, ResolveElement(*simulation, entry.name));
	}
	std::vector<PropertyInfo> const properties = Particle::GetProperties();
	for (TableEntry const& entry : ReadTable(image, propertyStart, codeStart))
	{
		Insert(image, codeStart, codeSize, "Property", entry, ResolveProperty(properties, entry.name));
	}

	std::vector<Instruction> decoded = Decode(image.data() + codeStart, size_t(codeSize));
	int const count = int(decoded.size());
	for (Instruction const& in : decoded)
		if (!OperandValid(in, count))
			throw InvalidProgramException();

	instructions = std::move(decoded);
	instructionCount = count;
	ram.assign(RamSize, 0);
	ramSize = RamSize;
	dataStackTop = DataStackStart;
	callStackTop = CallStackStart;
	frameBase = FrameBaseOffset;
	programCounter = instructionCount;
	loaded = true;
}
}
