#pragma once

#include <string>

// The user's own folders of the desktop's base-directory rules: XDG_CONFIG_HOME or
// ~/.config, XDG_DATA_HOME or ~/.local/share (a relative setting is ignored). Empty
// when no home folder is known.
std::string user_config_folder();
std::string user_data_folder();

// Creates the absolute folder and any missing parents, new ones with the mode; true
// when the folder exists afterwards.
bool make_folders(const std::string& folder, unsigned int mode);
