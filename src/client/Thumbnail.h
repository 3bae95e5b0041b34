#pragma once

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "common/Point.h"

// One thumbnail picture of a save: Size.X x Size.Y pixels 0x00RRGGBB, row by row.
class Thumbnail
{
public:
	int ID;
	int Datestamp;
	ui::Point Size;
	uint32_t* Data; // owned (malloc); null when the picture is empty

	// Copies size.X x size.Y pixels; a negative size counts as empty.
	Thumbnail(int id, int datestamp, const uint32_t* pixels, ui::Point size) :
		ID(id), Datestamp(datestamp), Size(size.X < 0 ? 0 : size.X, size.Y < 0 ? 0 : size.Y), Data(nullptr)
	{
		CopyFrom(pixels);
	}
	Thumbnail(const Thumbnail& other) : ID(other.ID), Datestamp(other.Datestamp), Size(other.Size), Data(nullptr)
	{
		CopyFrom(other.Data);
	}
	Thumbnail& operator=(const Thumbnail&) = delete;
	~Thumbnail() { std::free(Data); }

	// Shrinks the picture, keeping its proportions, to fit inside the bound; -1
	// leaves that axis free. Pictures are never enlarged.
	void Resize(ui::Point bound);
	void Resize(int width, int height);

private:
	void CopyFrom(const uint32_t* pixels)
	{
		size_t const n = size_t(Size.X) * size_t(Size.Y);
		if (!pixels || !n)
			return;
		Data = static_cast<uint32_t*>(std::malloc(n * sizeof(uint32_t)));
		if (Data)
			std::memcpy(Data, pixels, n * sizeof(uint32_t));
	}
};
