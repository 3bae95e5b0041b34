/*
 * Interprets console lines written in prefix notation. A line is split into words, and each is
 * classed by its form as number, point, text or command. EvaluateNext takes words off the front of
 * one shared queue, and a command fetches its arguments by calling it again, so commands can nest.
 * Failures travel as GeneralException up to Command, which turns them into result text. The
 * commands act on the simulation reached through the model.
 */
#include "scripting/FNMScriptInterface.h"

#include <cmath>
#include <cstring>
#include <vector>

#include "game/GameModel.h"
#include "simulation/AirField.h"
#include "simulation/ElementIds.h"
#include "simulation/Simulation.h"
#include "ui/Engine.h"

namespace
{
std::vector<std::string> SplitWords(const std::string& line)
{
	// Each blank ends a word, so two in a row give an empty word between them, and an empty line
	// gives one empty word.
	std::vector<std::string> words;
	size_t start = 0;
	for (;;)
	{
		size_t blank = line.find(' ', start);
		words.push_back(line.substr(start, blank == std::string::npos ? std::string::npos : blank - start));
		if (blank == std::string::npos)
			return words;
		start = blank + 1;
	}
}

bool IsDigit(char c)
{
	return c >= '0' && c <= '9';
}

// An optional "-" and the digits up to the first other character; 0 without digits. Numbers
// beyond 32 bits saturate rather than wrap.
int ReadInteger(const char* text)
{
	bool negative = *text == '-';
	if (negative)
		text++;
	// No digit is added once value has passed 2^31, so it stays far inside 64 bits however long
	// the input is, and the checks below saturate it. "99999999999" gives 2147483647, and "12.5"
	// gives 12.
	long long value = 0;
	for (; IsDigit(*text); text++)
		if (value <= 0x80000000LL)
			value = value * 10 + (*text - '0');
	if (negative)
		value = -value;
	if (value > 0x7FFFFFFFLL)
		return 0x7FFFFFFF;
	if (value < -0x80000000LL)
		return int(-0x7FFFFFFF - 1);
	return int(value);
}

bool InArea(ui::Point p)
{
	return p.X >= 0 && p.X < XRES && p.Y >= 0 && p.Y < YRES;
}

// Index of the particle at a pixel, the energy particle first; -1 when there is none.
int ParticleAt(const Simulation* sim, ui::Point p)
{
	// A zero map entry means no particle. The pixel must already have passed InArea, as the maps
	// are indexed unchecked.
	if (uint32_t r = sim->energyMap[p.Y][p.X])
		return int(ID(r));
	if (uint32_t r = sim->partMap[p.Y][p.X])
		return int(ID(r));
	return -1;
}

// A word added here also needs a branch in EvaluateNext; without one it would run quit, which is
// what remains there when no other branch matches.
constexpr const char* COMMAND_WORDS[] = {"set", "create", "delete", "kill", "load", "reset", "bubble", "quit"};
}

FNMScriptInterface::FNMScriptInterface(GameController* controller, GameModel* model) :
	CommandInterface(controller, model)
{
}

ValueType FNMScriptInterface::ClassifyWord(const std::string& word)
{
	for (const char* command : COMMAND_WORDS)
		if (word == command)
			return TypeFunction;
	// Looks at the form only. "-3,4" is a point, while "3,-4" and "1,2,3" are texts, because only
	// digits may follow the comma. A word that passes the whole loop is a number, as is the empty
	// word, which ReadInteger reads as 0.
	for (size_t i = 0; i < word.size(); i++)
	{
		char c = word[i];
		if (IsDigit(c) || c == '.')
			continue;
		if (c == '-' && i == 0)
			continue;
		if (c == ',')
		{
			if (i + 1 >= word.size())
				return TypeString;
			for (size_t j = i + 1; j < word.size(); j++)
				if (!IsDigit(word[j]))
					return TypeString;
			return TypePoint;
		}
		return TypeString;
	}
	return TypeNumber;
}

int FNMScriptInterface::Command(std::string command)
{
	lastError.clear();
	std::vector<std::string> split = SplitWords(command);
	WordQueue words(split.begin(), split.end());
	std::vector<AnyType> results;
	try
	{
		// Runs all expressions of the line, not just the first. The first value becomes the text
		// shown even if a later expression fails; a failure's message stays only when no value
		// came before it.
		while (!words.empty())
			results.push_back(EvaluateNext(words));
	}
	catch (const GeneralException& e)
	{
		lastError = e.GetMessage();
	}
	if (!results.empty())
	{
		// A line that starts with a point has no text to show; its conversion failure is
		// reported like any other.
		try
		{
			lastError = results.front().ToString().Value();
		}
		catch (const GeneralException& e)
		{
			lastError = e.GetMessage();
		}
	}
	return 0;
}

std::string FNMScriptInterface::FormatCommand(std::string command)
{
	std::string out;
	for (const std::string& word : SplitWords(command))
	{
		char colour = 'w';
		switch (ClassifyWord(word))
		{
		case TypeNumber:
		case TypePoint: colour = 'o'; break;
		case TypeString: colour = 'g'; break;
		case TypeFunction: colour = 't'; break;
		default: break;
		}
		out += '\x08';
		out += colour;
		out += word;
		out += ' ';
	}
	return out;
}

// Calls itself through the Run methods, so a command's value can be an argument: in "delete create
// dust 10,10" the create yields the new particle's index, and delete then kills that particle.
// Each word is removed before it is evaluated, which lets nested calls share the queue.
AnyType FNMScriptInterface::EvaluateNext(WordQueue& words)
{
	if (words.empty())
		return AnyType(TypeNull);
	std::string word = words.front();
	words.pop_front();
	switch (ClassifyWord(word))
	{
	case TypeNumber: return NumberType(ReadInteger(word.c_str()));
	case TypePoint:
	{
		size_t comma = word.find(',');
		return PointType(ReadInteger(word.c_str()), ReadInteger(word.c_str() + comma + 1));
	}
	case TypeFunction:
		if (word == "set")
			return RunSetCommand(words);
		if (word == "create")
			return RunCreateCommand(words);
		if (word == "delete" || word == "kill")
			return RunDeleteCommand(words);
		if (word == "load")
			return RunLoadCommand(words);
		if (word == "reset")
			return RunResetCommand(words);
		if (word == "bubble")
			return RunBubbleCommand(words);
		return RunQuitCommand(words);
	default: return StringType(word);
	}
}

AnyType FNMScriptInterface::RunSetCommand(WordQueue& words)
{
	std::string property = EvaluateNext(words).ToString().Value();
	AnyType selector = EvaluateNext(words);
	AnyType value = EvaluateNext(words);
	Simulation* sim = model->GetSimulation();

	int format = 0;
	int offset = GetPropertyOffset(property, format);
	if (offset < 0)
		throw GeneralException("Invalid property");

	// Numbers are whole even for float fields: "300.7" stores 300.0. A text is taken as an element
	// name and gives that element's id, whichever property is set.
	int number;
	if (value.GetType() == TypeNumber)
		number = value.ToNumber().Value();
	else if (value.GetType() == TypeString)
	{
		std::string name = value.ToString().Value();
		number = GetParticleType(name);
		if (number < 0 || number > 255)
			throw GeneralException(name == "GOLD" ? "No, GOLD will not be an element" : "Invalid element");
	}
	else
		throw GeneralException("Invalid value for assignment");
	if (property == "type" && (number < 0 || number > 255))
		throw GeneralException("Invalid element");

	// Straight into the record: the maps are rebuilt from the records every frame.
	auto write = [&](int i) {
		// The field is known only by its byte offset, so the value must be converted to the
		// field's format before its bytes are copied.
		char* field = reinterpret_cast<char*>(&sim->parts[i]) + offset;
		if (format == FormatFloat)
		{
			float f = float(number);
			std::memcpy(field, &f, sizeof f);
		}
		else
			std::memcpy(field, &number, sizeof number);
	};

	int written = 0;
	switch (selector.GetType())
	{
	case TypeString:
	{
		std::string name = selector.ToString().Value();
		// -2 stands for "all", since GetParticleType already uses -1 for an unknown name. "all"
		// reaches the particles whose type is not 0.
		int type = -2;
		if (name != "all")
		{
			type = GetParticleType(name);
			if (type < 0 || type > 255)
				throw GeneralException("Invalid particle type");
		}
		for (int i = 0; i < NPART; i++)
			if (type == -2 ? sim->parts[i].type != 0 : sim->parts[i].type == type)
			{
				write(i);
				written++;
			}
		break;
	}
	case TypeNumber:
	{
		int i = selector.ToNumber().Value();
		if (i < 0 || i >= NPART || !sim->parts[i].type)
			throw GeneralException("Invalid particle");
		write(i);
		written = 1;
		break;
	}
	case TypePoint:
	{
		ui::Point p = selector.ToPoint().Value();
		if (!InArea(p))
			throw GeneralException("Invalid position");
		int i = ParticleAt(sim, p);
		// The maps may lag behind the records, which set changes directly, so the record's type is
		// checked too.
		if (i < 0 || !sim->parts[i].type)
			throw GeneralException("Invalid particle");
		write(i);
		written = 1;
		break;
	}
	default: throw GeneralException("Invalid selector");
	}
	return NumberType(written);
}

AnyType FNMScriptInterface::RunCreateCommand(WordQueue& words)
{
	AnyType element = EvaluateNext(words);
	ui::Point position = EvaluateNext(words).ToPoint().Value();
	int type;
	if (element.GetType() == TypeString)
		type = GetParticleType(element.ToString().Value());
	else if (element.GetType() == TypeNumber)
		type = element.ToNumber().Value();
	else
		throw GeneralException("Invalid type");
	if (type == -1)
		throw GeneralException("Invalid particle type");
	if (!InArea(position))
		throw GeneralException("Invalid position");
	// The value is the new particle's index, which an enclosing command can use, or negative when
	// none was made.
	return NumberType(model->GetSimulation()->CreatePart(-1, position.X, position.Y, type));
}

AnyType FNMScriptInterface::RunDeleteCommand(WordQueue& words)
{
	AnyType particle = EvaluateNext(words);
	Simulation* sim = model->GetSimulation();
	if (particle.GetType() == TypePoint)
	{
		ui::Point p = particle.ToPoint().Value();
		if (!InArea(p))
			throw GeneralException("Invalid position");
		sim->DeletePartAt(p.X, p.Y);
	}
	else if (particle.GetType() == TypeNumber)
	{
		int i = particle.ToNumber().Value();
		if (i < 0 || i >= NPART)
			throw GeneralException("Invalid particle index");
		sim->KillPart(i);
	}
	else
		throw GeneralException("Invalid particle reference");
	return NumberType(0);
}

AnyType FNMScriptInterface::RunLoadCommand(WordQueue& words)
{
	int saveID = EvaluateNext(words).ToNumber().Value();
	// The value is 0 whether or not a preview could be opened.
	OpenSavePreview(saveID);
	return NumberType(0);
}

AnyType FNMScriptInterface::RunResetCommand(WordQueue& words)
{
	std::string what = EvaluateNext(words).ToString().Value();
	Simulation* sim = model->GetSimulation();
	constexpr int cells = XCELLS * YCELLS;
	if (what == "pressure")
		std::fill(sim->airPressure, sim->airPressure + cells, 0.0f);
	else if (what == "velocity")
	{
		std::fill(sim->airVelocityX, sim->airVelocityX + cells, 0.0f);
		std::fill(sim->airVelocityY, sim->airVelocityY + cells, 0.0f);
	}
	else if (what == "sparks")
	{
		for (Particle& p : sim->parts)
			if (p.type == PT_SPRK)
			{
				p.type = p.ctype;
				p.life = 4;
			}
	}
	else if (what == "temp")
	{
		// The cast makes a negative type huge, so one comparison keeps the index inside the
		// element table at both ends.
		for (Particle& p : sim->parts)
			if (p.type && unsigned(p.type) < unsigned(PT_NUM))
				p.temp = sim->elements[p.type].Temperature;
	}
	else
		throw GeneralException("Unknown reset command");
	return NumberType(0);
}

AnyType FNMScriptInterface::RunBubbleCommand(WordQueue& words)
{
	ui::Point centre = EvaluateNext(words).ToPoint().Value();
	if (!InArea(centre))
		throw GeneralException("Invalid position");
	Simulation* sim = model->GetSimulation();
	constexpr int radius = 18;
	// Links join only the particles that were made, so a ring with gaps (edge, taken pixels,
	// a full world) is still closed over what exists.
	int first = sim->CreatePart(-1, centre.X + radius, centre.Y, PT_SOAP);
	int previous = first;
	// Thirty steps of 0.2 radians reach 6.0, just short of a full turn of about 6.28, so the ring
	// does not run over its start. Around 100,100 the first particle is placed at 118,100 and step
	// 1 at 117,103.
	for (int i = 1; i <= 30; i++)
	{
		float angle = float(double(i) * 0.2);
		int x = int(std::cos(angle) * float(radius) + float(centre.X));
		int y = int(std::sin(angle) * float(radius) + float(centre.Y));
		int made = sim->CreatePart(-1, x, y, PT_SOAP);
		if (made < 0)
			continue;
		if (first < 0)
			first = made;
		else
		{
			// Linked both ways: tmp holds the next particle's index, tmp2 the previous one's.
			sim->parts[previous].ctype = 7;
			sim->parts[previous].tmp = made;
			sim->parts[made].tmp2 = previous;
		}
		previous = made;
	}
	// Joins the last particle made to the first; a lone particle is linked to itself.
	if (first >= 0)
	{
		sim->parts[previous].ctype = 7;
		sim->parts[previous].tmp = first;
		sim->parts[first].tmp2 = previous;
		sim->parts[first].ctype = 7;
	}
	return NumberType(0);
}

AnyType FNMScriptInterface::RunQuitCommand(WordQueue&)
{
	ui::Engine::Ref().Exit();
	return NumberType(0);
}
