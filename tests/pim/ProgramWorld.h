#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "pim/Diagnostics.h"
#include "pim/Image.h"
#include "pim/VirtualMachine.h"
#include "simulation/Simulation.h"

// Builds "PVM1" images by hand: instructions, and the table entries that fill operands.
struct ImageBuilder
{
	std::vector<uint8_t> code;
	std::vector<std::pair<uint32_t, std::string>> macros, properties;

	ImageBuilder& op(int opcode)
	{
		code.push_back(uint8_t(opcode));
		return *this;
	}
	ImageBuilder& op(int opcode, int32_t operand)
	{
		code.push_back(uint8_t(opcode));
		pim::AppendWord(code, uint32_t(operand));
		return *this;
	}
	// A const whose value the loader fills with the id of the element of this identifier.
	ImageBuilder& element(const std::string& identifier)
	{
		macros.push_back({uint32_t(code.size() + 1), identifier});
		return op(pim::OpConst, 0);
	}
	// loadprop or storeprop of the named particle field.
	ImageBuilder& field(int opcode, const std::string& name)
	{
		properties.push_back({uint32_t(code.size() + 1), name});
		return op(opcode, 0);
	}
	static void table(std::vector<uint8_t>& out, const std::vector<std::pair<uint32_t, std::string>>& entries)
	{
		for (auto const& [position, name] : entries)
		{
			pim::AppendWord(out, position);
			out.push_back(uint8_t(name.size()));
			out.insert(out.end(), name.begin(), name.end());
		}
	}
	std::vector<uint8_t> image() const
	{
		std::vector<uint8_t> macroTable, propertyTable;
		table(macroTable, macros);
		table(propertyTable, properties);
		std::vector<uint8_t> out = {'P', 'V', 'M', '1'};
		pim::AppendWord(out, uint32_t(macroTable.size()));
		pim::AppendWord(out, uint32_t(propertyTable.size()));
		pim::AppendWord(out, uint32_t(code.size()));
		out.insert(out.end(), macroTable.begin(), macroTable.end());
		out.insert(out.end(), propertyTable.begin(), propertyTable.end());
		out.insert(out.end(), code.begin(), code.end());
		return out;
	}
};

// A simulation and a machine loaded with one image; diagnostics are silenced.
struct ProgramWorld
{
	std::unique_ptr<Simulation> sim = std::make_unique<Simulation>();
	pim::VirtualMachine machine{sim.get()};

	ProgramWorld() { pim::SilenceDiagnostics(true); }
	~ProgramWorld() { pim::SilenceDiagnostics(false); }

	void load(const ImageBuilder& b)
	{
		std::vector<uint8_t> image = b.image();
		machine.LoadProgram(image);
	}
	void load(std::vector<uint8_t> image) { machine.LoadProgram(image); }
	// The word at a frame offset, as the last run left it.
	int32_t variable(int offset) const
	{
		return int32_t(pim::ReadWord(&machine.ram[pim::VirtualMachine::FrameBaseOffset - offset]));
	}
	// Runs from instruction 0 with the arguments at frame offsets 0, 4, 8 as the element
	// update does, and returns what the run left on the data stack, bottom first.
	std::vector<int32_t> run(int i = 0, int x = 0, int y = 0)
	{
		machine.ResetCallStack();
		machine.PushCallStack(i);
		machine.PushCallStack(x);
		machine.PushCallStack(y);
		machine.Call(0);
		std::vector<int32_t> left;
		while (machine.dataStackTop < pim::VirtualMachine::DataStackStart)
			left.insert(left.begin(), machine.Pop());
		return left;
	}
	int put(int type, int x, int y) { return sim->CreatePart(-1, x, y, type); }
};
