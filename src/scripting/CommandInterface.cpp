/*
 * Gives console commands their shared services: logging through the model, opening a save preview,
 * and turning element and property names into numbers. A missing model, controller or opener makes
 * the related call do nothing, and a failed lookup returns -1.
 */
#include "scripting/CommandInterface.h"

#include <cstddef>
#include <strings.h>

#include "game/GameModel.h"
#include "simulation/Particle.h"
#include "simulation/Simulation.h"

CommandInterface::CommandInterface(GameController* controller, GameModel* model) :
	model(model), controller(controller)
{
}

namespace
{
// Shared by all interfaces; until one is set, OpenSavePreview does nothing.
CommandInterface::SavePreviewOpener savePreviewOpener = nullptr;
}

void CommandInterface::SetSavePreviewOpener(SavePreviewOpener opener)
{
	savePreviewOpener = opener;
}

void CommandInterface::OpenSavePreview(int saveID)
{
	if (savePreviewOpener && controller)
		savePreviewOpener(controller, saveID);
}

int CommandInterface::Command(std::string command)
{
	lastError = "No interpreter";
	return -1;
}

void CommandInterface::Log(int type, std::string message)
{
	if (model)
		model->Log(std::move(message));
}

int CommandInterface::GetParticleType(const std::string& name) const
{
	const char* text = name.c_str();
	// Old saves and scripts know these two by their labels rather than their names.
	if (!strcasecmp(text, "C4"))
		return 11;
	if (!strcasecmp(text, "C5"))
		return 130;
	if (!strcasecmp(text, "NONE"))
		return 0;
	// The fixed names above work without a simulation; other names need its element table.
	Simulation* sim = model ? model->GetSimulation() : nullptr;
	if (!sim)
		return -1;
	// Index 0 is already answered by "NONE". If two enabled elements share a name, the lower index
	// wins.
	for (int i = 1; i < PT_NUM; i++)
	{
		const Element& e = sim->elements[i];
		if (e.Enabled && e.Name && !strcasecmp(text, e.Name))
			return i;
	}
	return -1;
}

int CommandInterface::GetPropertyOffset(const std::string& name, int& format)
{
	struct Field
	{
		const char* name;
		size_t offset;
		int format;
	};
	// Each offset is paired with the format its field must be accessed in. Matching is
	// case-sensitive, unlike element names, and both colour spellings lead to the same field.
	static const Field fields[] = {
		{"type", offsetof(Particle, type), FormatInt},
		{"life", offsetof(Particle, life), FormatInt},
		{"ctype", offsetof(Particle, ctype), FormatInt},
		{"temp", offsetof(Particle, temp), FormatFloat},
		{"tmp2", offsetof(Particle, tmp2), FormatInt},
		{"tmp", offsetof(Particle, tmp), FormatInt},
		{"vy", offsetof(Particle, vy), FormatFloat},
		{"vx", offsetof(Particle, vx), FormatFloat},
		{"x", offsetof(Particle, x), FormatFloat},
		{"y", offsetof(Particle, y), FormatFloat},
		{"dcolour", offsetof(Particle, dcolour), FormatInt},
		{"dcolor", offsetof(Particle, dcolour), FormatInt},
	};
	for (const Field& f : fields)
		if (name == f.name)
		{
			format = f.format;
			return int(f.offset);
		}
	// For an unknown name format keeps its old value, so callers must test the result first.
	return -1;
}
