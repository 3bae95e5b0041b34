#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "client/ParseException.h"
#include "simulation/Particle.h"
#include "simulation/Sign.h"
#include "simulation/SimulationConfig.h"

struct matrix2d;
struct vector2d;

// A per-cell grid of one block, row by row; grid[y][x] is cell (x, y).
template <typename T>
class CellGrid
{
	std::unique_ptr<T[]> cells;
	int width = 0;
	int height = 0;

public:
	// Replaces the grid by one of w x h cells, all zero.
	void Reset(int w, int h)
	{
		cells.reset(new T[size_t(w) * size_t(h) + 1]());
		width = w;
		height = h;
	}
	void Release()
	{
		cells.reset();
		width = height = 0;
	}
	bool Present() const
	{
		return bool(cells);
	}
	int Width() const
	{
		return width;
	}
	int Height() const
	{
		return height;
	}
	T* operator[](int y)
	{
		return cells.get() + size_t(y) * size_t(width);
	}
	const T* operator[](int y) const
	{
		return cells.get() + size_t(y) * size_t(width);
	}
	T* Data()
	{
		return cells.get();
	}
	const T* Data() const
	{
		return cells.get();
	}
};

// The in-memory save document: the serialised bytes of a save, its parsed content,
// or both. Bytes are parsed when the content is first needed; content is written in
// the "OPS1" format when bytes are asked for. A document covers whole cells from its
// own origin (0, 0): 4 x cellsWide by 4 x cellsHigh pixels. It has no lock.
class GameSave
{
public:
	// One palette entry: an element's identifier and the id its particles carry here.
	using PaletteItem = std::pair<std::string, int>;

	static constexpr int MaxSigns = 16;

	int cellsWide = 0;     // width in cells, 0..XCELLS
	int cellsHigh = 0;     // height in cells, 0..YCELLS
	int particleCount = 0; // slots in use, 0..NPART; slots at and above it are never read

	// NPART slots, present only while parsed. A used slot whose type is 0 is empty
	// (a transform can empty slots). Every used particle's pixel lies inside the document.
	std::unique_ptr<Particle[]> particles;
	CellGrid<uint8_t> wallMap;    // wall id per cell, 0 = none; present only while parsed
	CellGrid<float> fanVelocityX; // fan velocity per cell (meaningful on fan walls)
	CellGrid<float> fanVelocityY;

	// Options; the game controller moves them between a document and the simulation.
	bool waterEEnabled = false;
	bool legacyEnable = false;
	bool gravityEnable = false;
	bool paused = false;
	int gravityMode = 0;
	int airMode = 0;

	std::vector<Sign> signs;          // at most MaxSigns, pixels relative to the origin
	std::vector<PaletteItem> palette; // identifiers of the element ids used in particles

	// Documents of the calling thread hand their particle arrays (NPART slots each)
	// on to later ones, keeping up to this many (at most 8) spare; 0, the default,
	// frees them. For callers that make documents in a tight loop (the fuzz targets).
	static void RecycleParticleArrays(int keep);

	// Copies the bytes and parses them; a ParseException leaves the constructor.
	GameSave(const uint8_t* data, size_t length);
	// Copies and validates the bytes, then drops the parsed arrays again: lists of
	// saves hold bytes only. Signs and palette stay.
	explicit GameSave(const std::vector<char>& data);
	explicit GameSave(const std::vector<unsigned char>& data);
	// An empty parsed document of this size, with no bytes.
	GameSave(int cellsWide, int cellsHigh);
	GameSave(const GameSave& other);
	GameSave& operator=(const GameSave&) = delete;
	~GameSave();

	bool Parsed() const
	{
		return parsed;
	}
	bool HasBytes() const
	{
		return hasBytes;
	}
	const std::vector<uint8_t>& Bytes() const
	{
		return bytes;
	}

	// Sets the size, empties the particles and creates zeroed grids.
	void Allocate(int cellsWide, int cellsHigh);
	// Drops the particle array and grids; signs and palette stay.
	void FreeParsed();
	// Back to bytes only, when there are bytes to go back to.
	void ReleaseParsed();
	// Parses the kept bytes unless that has happened; a failure leaves the document unparsed.
	void EnsureParsed();
	bool NeedsParsing() const
	{
		return !parsed;
	}
	// Chooses the reader by the first byte and fills the document; on failure the
	// document's content is left as it was.
	void ParseBytes(const uint8_t* data, size_t length);

	// The parsed content in the "OPS1" format; null and size 0 on failure.
	std::unique_ptr<uint8_t[]> ToBuffer(unsigned int& size) const;
	// The same as a vector; empty on failure.
	std::vector<uint8_t> ToBytes() const;

	// Rotates and mirrors (for pasting): content moves by m then t and is shifted to
	// start at the origin; what lands outside the new area is dropped.
	void Transform(const matrix2d& m, const vector2d& t);

	// Appends a sign with text while fewer than MaxSigns are held.
	GameSave& operator<<(const Sign& sign);
	// Appends a particle of non-zero type while fewer than NPART are held.
	GameSave& operator<<(const Particle& particle);

private:
	bool parsed = false;   // particles and grids are present
	bool hasBytes = false; // bytes hold the save this document was built from
	std::vector<uint8_t> bytes;

	void ReadOPS(const uint8_t* data, size_t length);
	void ReadLegacy(const uint8_t* data, size_t length);
	std::unique_ptr<uint8_t[]> WriteOPS(unsigned int& size) const;

	// The options and the palette a read starts from, so that a save without them keeps
	// this document's.
	void CopyOptionsTo(GameSave& read) const;
	// Moves the content of a freshly read document (size, arrays, options, signs,
	// palette) into this one; the bytes stay.
	void TakeContent(GameSave& read);
	void ParseVector(const uint8_t* data, size_t length);
};
