#include "game/GameModel.h"

void GameModel::ReadPreferences() {}

void GameModel::WritePreferences() {}
