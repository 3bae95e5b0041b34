/*
 * Keeps a save in up to two forms, the file's raw bytes and the parsed particle, wall and fan
 * arrays, and converts between them. ParseBytes picks a reader by the first byte; WriteOPS builds
 * new bytes from the arrays. The flags parsed and hasBytes say which forms are present:
 * ReleaseParsed drops the arrays when bytes can rebuild them, and EnsureParsed rebuilds them, so
 * it has to run before such a document is written or its arrays are read. Particle arrays pass
 * between documents through a per-thread stash.
 */
#include "client/GameSave.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "common/Matrix2D.h"
#include "simulation/Tables.h"

namespace
{
// Particle arrays given back by documents of this thread, kept for the next one when the
// process asked for it (none by default). Plain values without destructors, so a document
// destroyed after the thread's own objects still finds them.
constexpr int MAX_SPARE_ARRAYS = 8;
// Slots 0 to spareCount - 1 own arrays, and spareCount stays at or below spareKeep, so an index
// never passes the end of spareArrays.
thread_local Particle* spareArrays[MAX_SPARE_ARRAYS];
thread_local int spareCount;
thread_local int spareKeep;

void GiveBack(std::unique_ptr<Particle[]>& array)
{
	if (array && spareCount < spareKeep)
		spareArrays[spareCount++] = array.release();
	array.reset();
}

std::unique_ptr<Particle[]> TakeSpare()
{
	if (!spareCount)
		return nullptr;
	return std::unique_ptr<Particle[]>(spareArrays[--spareCount]);
}
}

void GameSave::RecycleParticleArrays(int keep)
{
	// Applies to the calling thread alone: 20 becomes 8, and 0 or less frees every array it holds.
	spareKeep = std::clamp(keep, 0, MAX_SPARE_ARRAYS);
	while (spareCount > spareKeep)
		delete[] spareArrays[--spareCount];
}

GameSave::GameSave(const uint8_t* data, size_t length)
{
	bytes.assign(data, data + length);
	hasBytes = true;
	parsed = true;
	ParseBytes(bytes.data(), bytes.size());
}

GameSave::GameSave(const std::vector<char>& data)
{
	ParseVector(reinterpret_cast<const uint8_t*>(data.data()), data.size());
}

GameSave::GameSave(const std::vector<unsigned char>& data)
{
	ParseVector(data.data(), data.size());
}

void GameSave::ParseVector(const uint8_t* data, size_t length)
{
	bytes.assign(data, data + length);
	hasBytes = true;
	parsed = true;
	ParseBytes(bytes.data(), bytes.size());
	// A bad file throws from the constructor, while a good one keeps its bytes and gives up the
	// arrays until EnsureParsed is called.
	FreeParsed();
}

GameSave::GameSave(int cellsWide, int cellsHigh)
{
	parsed = true;
	Allocate(cellsWide, cellsHigh);
}

GameSave::GameSave(const GameSave& other) :
	cellsWide(other.cellsWide),
	cellsHigh(other.cellsHigh),
	particleCount(other.particleCount),
	waterEEnabled(other.waterEEnabled),
	legacyEnable(other.legacyEnable),
	gravityEnable(other.gravityEnable),
	paused(other.paused),
	gravityMode(other.gravityMode),
	airMode(other.airMode),
	signs(other.signs),
	palette(other.palette),
	parsed(other.parsed),
	hasBytes(other.hasBytes),
	bytes(other.bytes)
{
	if (other.parsed)
	{
		Allocate(other.cellsWide, other.cellsHigh);
		// Allocate has just set the count to zero, so it must be set again before the copy below
		// uses it.
		particleCount = other.particleCount;
		// Slots at and above particleCount are never read, so they need no copy.
		std::copy(other.particles.get(), other.particles.get() + particleCount, particles.get());
		size_t const cells = size_t(cellsWide) * size_t(cellsHigh);
		std::copy(other.wallMap.Data(), other.wallMap.Data() + cells, wallMap.Data());
		std::copy(other.fanVelocityX.Data(), other.fanVelocityX.Data() + cells, fanVelocityX.Data());
		std::copy(other.fanVelocityY.Data(), other.fanVelocityY.Data() + cells, fanVelocityY.Data());
	}
}

GameSave::~GameSave()
{
	GiveBack(particles);
}

void GameSave::Allocate(int newCellsWide, int newCellsHigh)
{
	cellsWide = std::clamp(newCellsWide, 0, XCELLS);
	cellsHigh = std::clamp(newCellsHigh, 0, YCELLS);
	particleCount = 0;
	// Slots at and above particleCount are never read: an array held already serves.
	if (!particles)
		particles = TakeSpare();
	if (!particles)
		particles.reset(new Particle[NPART]);
	wallMap.Reset(cellsWide, cellsHigh);
	fanVelocityX.Reset(cellsWide, cellsHigh);
	fanVelocityY.Reset(cellsWide, cellsHigh);
}

void GameSave::FreeParsed()
{
	// Sizes, particle count, options, signs and palette stay set; only the arrays go.
	parsed = false;
	GiveBack(particles);
	wallMap.Release();
	fanVelocityX.Release();
	fanVelocityY.Release();
}

void GameSave::ReleaseParsed()
{
	// Without bytes the arrays are the only copy of the content, so they are kept.
	if (parsed && hasBytes)
		FreeParsed();
}

void GameSave::EnsureParsed()
{
	if (hasBytes && !parsed)
	{
		parsed = true;
		try
		{
			ParseBytes(bytes.data(), bytes.size());
		}
		catch (...)
		{
			// Never leave a half-read document marked as parsed.
			FreeParsed();
			throw;
		}
	}
}

void GameSave::ParseBytes(const uint8_t* data, size_t length)
{
	if (length < 1)
		throw ParseException(ParseException::Corrupt, "No data");
	switch (data[0])
	{
	case 0x4F: // 'O'
		ReadOPS(data, length);
		break;
	case 0x66: // 'f'
	case 0x50: // 'P'
		ReadLegacy(data, length);
		break;
	default:
		fprintf(stderr, "Got Magic number '%c'\n", char(data[0]));
		throw ParseException(ParseException::Corrupt, "Invalid save format");
	}
}

void GameSave::CopyOptionsTo(GameSave& read) const
{
	// TakeContent reads the same seven options back, so one that nothing changes in between
	// returns with the value it had here.
	read.waterEEnabled = waterEEnabled;
	read.legacyEnable = legacyEnable;
	read.gravityEnable = gravityEnable;
	read.paused = paused;
	read.gravityMode = gravityMode;
	read.airMode = airMode;
	read.palette = palette;
}

void GameSave::TakeContent(GameSave& read)
{
	cellsWide = read.cellsWide;
	cellsHigh = read.cellsHigh;
	particleCount = read.particleCount;
	std::swap(particles, read.particles); // the read document gives back the old array
	wallMap = std::move(read.wallMap);
	fanVelocityX = std::move(read.fanVelocityX);
	fanVelocityY = std::move(read.fanVelocityY);
	waterEEnabled = read.waterEEnabled;
	legacyEnable = read.legacyEnable;
	gravityEnable = read.gravityEnable;
	paused = read.paused;
	gravityMode = read.gravityMode;
	airMode = read.airMode;
	signs = std::move(read.signs);
	palette = std::move(read.palette);
	parsed = true;
}

std::unique_ptr<uint8_t[]> GameSave::ToBuffer(unsigned int& size) const
{
	size = 0;
	// Only parsed content can be written; a bytes-only document has no arrays.
	if (!parsed)
		return nullptr;
	return WriteOPS(size);
}

std::vector<uint8_t> GameSave::ToBytes() const
{
	unsigned int size = 0;
	std::unique_ptr<uint8_t[]> buffer = ToBuffer(size);
	if (!buffer)
		return {};
	return std::vector<uint8_t>(buffer.get(), buffer.get() + size);
}

GameSave& GameSave::operator<<(const Sign& sign)
{
	if (int(signs.size()) < MaxSigns && !sign.text.empty())
		signs.push_back(sign);
	return *this;
}

GameSave& GameSave::operator<<(const Particle& particle)
{
	// A particle is dropped without notice when its type is 0, the array is full or none is
	// allocated; an accepted one takes the next slot.
	if (particles && particleCount < NPART && particle.type != 0)
		particles[particleCount++] = particle;
	return *this;
}

namespace
{
int RoundDown(float v)
{
	// Nearest whole number, halves upward: 2.5 gives 3 and -2.5 gives -2.
	return int(std::floor(v + 0.5f));
}

// A transformed coordinate, floored to a whole pixel, when it is a sane number.
bool PixelOfTransformed(float v, int limit, int& out)
{
	float const f = std::floor(v + 0.5f);
	// Negated so that NaN, which fails each comparison, is rejected too. A v of -0.5 gives pixel
	// 0, -0.6 gives none.
	if (!(f >= 0.0f && f < float(limit)))
		return false;
	out = int(f);
	return true;
}
}

void GameSave::Transform(const matrix2d& m, const vector2d& translate)
{
	if (!parsed && hasBytes)
		EnsureParsed();
	if (!parsed)
		return;

	int const w = cellsWide * CELL;
	int const h = cellsHigh * CELL;
	vector2d corners[4] = {
		vector2d_new(0.0f, 0.0f),
		vector2d_new(float(w - 1), 0.0f),
		vector2d_new(0.0f, float(h - 1)),
		vector2d_new(float(w - 1), float(h - 1)),
	};
	vector2d cmin = matrix2d_apply(m, corners[0]);
	vector2d cmax = cmin;
	for (int k = 1; k < 4; k++)
	{
		vector2d const c = matrix2d_apply(m, corners[k]);
		cmin.x = std::min(cmin.x, c.x);
		cmin.y = std::min(cmin.y, c.y);
		cmax.x = std::max(cmax.x, c.x);
		cmax.y = std::max(cmax.y, c.y);
	}
	// Moves the transformed box back to start at 0,0 before translate is added. With w 80, h 40
	// and a turn taking (x, y) to (-y, x), the corners span x -39 to 0 and y 0 to 79, so t is
	// translate plus (39, 0) and the new size is 40 by 80, if XRES and YRES allow it.
	vector2d const t = vector2d_sub(translate, vector2d_new(float(RoundDown(cmin.x)), float(RoundDown(cmin.y))));
	// The size ignores translate, so content shifted past an edge is dropped by the checks below
	// rather than widening the save.
	int const newWidth = std::min(RoundDown(cmax.x) - RoundDown(cmin.x) + 1, XRES);
	int const newHeight = std::min(RoundDown(cmax.y) - RoundDown(cmin.y) + 1, YRES);
	int const newCellsWide = std::max(newWidth / CELL, 0);
	int const newCellsHigh = std::max(newHeight / CELL, 0);

	CellGrid<uint8_t> newWalls;
	CellGrid<float> newFanX, newFanY;
	newWalls.Reset(newCellsWide, newCellsHigh);
	newFanX.Reset(newCellsWide, newCellsHigh);
	newFanY.Reset(newCellsWide, newCellsHigh);

	for (Sign& sign : signs)
	{
		vector2d const p = vector2d_add(matrix2d_apply(m, vector2d_new(float(sign.x), float(sign.y))), t);
		int nx, ny;
		if (PixelOfTransformed(p.x, newWidth, nx) && PixelOfTransformed(p.y, newHeight, ny))
		{
			sign.x = nx;
			sign.y = ny;
		}
		else
			sign.text.clear(); // no longer written
	}

	// Only slots below particleCount hold particles; the others were never written.
	for (int i = 0; i < particleCount; i++)
	{
		Particle& part = particles[i];
		if (!part.type)
			continue;
		vector2d const p = vector2d_add(matrix2d_apply(m, vector2d_new(part.x, part.y)), t);
		int nx, ny;
		if (PixelOfTransformed(p.x, newWidth, nx) && PixelOfTransformed(p.y, newHeight, ny))
		{
			part.x = float(nx);
			part.y = float(ny);
			// A velocity has no position, so it is turned and scaled by m but not shifted by t.
			vector2d const v = matrix2d_apply(m, vector2d_new(part.vx, part.vy));
			part.vx = v.x;
			part.vy = v.y;
		}
		else
			part.type = 0;
	}

	for (int y = 0; y < cellsHigh; y++)
		for (int x = 0; x < cellsWide; x++)
		{
			uint8_t const wall = wallMap[y][x];
			if (!wall)
				continue;
			// A point inside the cell decides where its wall goes. Mirrored left to right at w 80
			// with no translate, t.x is 79, so column 0 gives 79 - 1.6 = 77.4, then fx 19.35 and
			// column 19.
			vector2d const p = vector2d_add(
				matrix2d_apply(m, vector2d_new(float(x * CELL) + 1.6f, float(y * CELL) + 1.6f)), t);
			float const fx = p.x * 0.25f;
			float const fy = p.y * 0.25f;
			// Truncation toward zero: anything above -1 lands in column or row 0.
			if (!(fx > -1.0f && fx < float(newCellsWide) && fy > -1.0f && fy < float(newCellsHigh)))
				continue;
			int const nx = int(fx);
			int const ny = int(fy);
			// When a shrinking matrix sends several walls to one cell, the last visited wins.
			newWalls[ny][nx] = wall;
			if (wall == WL_FAN)
			{
				vector2d const v = matrix2d_apply(m, vector2d_new(fanVelocityX[y][x], fanVelocityY[y][x]));
				newFanX[ny][nx] = v.x;
				newFanY[ny][nx] = v.y;
			}
		}

	// Changed only now, since the loops above walk the old grids by the old size.
	cellsWide = newCellsWide;
	cellsHigh = newCellsHigh;
	wallMap = std::move(newWalls);
	fanVelocityX = std::move(newFanX);
	fanVelocityY = std::move(newFanY);
}
