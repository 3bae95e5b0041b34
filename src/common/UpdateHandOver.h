#pragma once

#include <string>

// The hand-over of a downloaded program update: the running program is moved to its
// update name, the new image takes its place and is started; the next run removes
// the old one. Only for images whose signature was checked.

// The path with "_update.exe" in place of a final ".exe" (any case), else appended.
std::string update_file_name(const std::string& programPath);

// Writes the image beside the program, swaps it in and starts it with execv (which
// does not return on success). 1 when anything failed; the program is then back
// at its place and nothing is left under the update name or beside it.
int install_update(const char* data, int size);

// Removes the old program under the update name: 0 when none is left, 1 when it
// could not be removed after 60 tries half a second apart.
int cleanup_update();
// The same, after a failed install.
int finish_update();
// cleanup_update on a thread of its own, so the first frame does not wait for it.
void cleanup_update_in_background();

// Tests only: the program file to replace and how the new one starts (its answer
// is install_update's when it returns). An empty path restores the running program
// and execv.
using UpdateStarter = int (*)(const std::string& path);
void update_set_program_for_tests(const std::string& path, UpdateStarter starter);
// Tests only: the pause between cleanup tries, in milliseconds (500 by default).
void update_set_retry_pause_for_tests(int milliseconds);
