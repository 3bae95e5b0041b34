#pragma once

#include "ui/Colour.h"

class SaveFile;

// How the save, colour and file dialogs report their outcome to whoever opened them.

class FileSavedCallback
{
public:
	virtual ~FileSavedCallback() = default;
	// The dialog's own record, valid during the call only.
	virtual void FileSaved(SaveFile* file) {}
};

class ColourPickedCallback
{
public:
	virtual ~ColourPickedCallback() = default;
	virtual void ColourPicked(ui::Colour colour) {}
};

class FileSelectedCallback
{
public:
	virtual ~FileSelectedCallback() = default;
	// A new copy of the chosen file; the receiver owns it.
	virtual void FileSelected(SaveFile* file) {}
};
