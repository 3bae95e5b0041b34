/*
 * Deletes the tools a menu owns when the menu is destroyed.
 */
#include "game/Menu.h"

#include "game/tool/Tool.h"

Menu::~Menu()
{
	for (Tool* t : tools)
		delete t;
}
