#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <utility>

#include "simulation/SimulationConfig.h"

// What the scan-line floods share (part fills, spark floods, property floods): the span
// search, the stack of pending pixels and the marks of pixels done.

// Memory that a flood borrows for one run and hands back, so only the first flood on a
// thread allocates (TNT floods its body every time it is lit). A flood started while another
// one holds the block (a creation inside a fill can start a spark flood) gets its own.
// Fresh blocks are zeroed.
template <typename T, size_t N>
class FloodBuffer
{
public:
	FloodBuffer() : data(Take()) {}
	~FloodBuffer()
	{
		if (!Spare())
			Spare() = std::move(data);
	}
	FloodBuffer(const FloodBuffer&) = delete;
	FloodBuffer& operator=(const FloodBuffer&) = delete;
	T* get() const { return data.get(); }

private:
	static std::unique_ptr<T[]>& Spare()
	{
		static thread_local std::unique_ptr<T[]> spare;
		return spare;
	}
	static std::unique_ptr<T[]> Take()
	{
		std::unique_ptr<T[]>& spare = Spare();
		return spare ? std::move(spare) : std::unique_ptr<T[]>(new T[N]());
	}
	std::unique_ptr<T[]> data;
};

// The pending pixels of a scan-line flood. A push that would reach the capacity fails; the
// default has room for every pixel of the world, so a failure there means the flood went
// wrong and it ends with -1.
template <int Capacity>
struct PixelStackOf
{
	FloodBuffer<uint16_t, 2 * size_t(Capacity)> buffer;
	uint16_t* const xy = buffer.get();
	int size = 0;

	bool Push(int x, int y)
	{
		if (size + 1 >= Capacity)
			return false;
		xy[2 * size] = uint16_t(x);
		xy[2 * size + 1] = uint16_t(y);
		size++;
		return true;
	}
	void Pop(int& x, int& y)
	{
		size--;
		x = xy[2 * size];
		y = xy[2 * size + 1];
	}
};
using PixelStack = PixelStackOf<NPART>;

// Pixels marked during one flood. Each flood starts with none marked; the grid is stamped
// with a generation number instead of being cleared every time.
class PixelMarks
{
public:
	PixelMarks()
	{
		if (++grid.current == 0)
		{
			std::memset(grid.stamp, 0, sizeof(grid.stamp));
			grid.current = 1;
		}
	}
	bool Marked(int x, int y) const { return grid.stamp[y][x] == grid.current; }
	void Mark(int x, int y) { grid.stamp[y][x] = grid.current; }

private:
	struct Grid
	{
		uint16_t stamp[YRES][XRES];
		uint16_t current; // 0 in a fresh grid, whose stamps are all 0 too
	};
	FloodBuffer<Grid, 1> buffer;
	Grid& grid = *buffer.get();
};

// The span of row y around x0 over which open(px, y) holds, kept within columns 3..608
// as every fill is: [left, right].
template <typename Open>
inline void FindSpan(int x0, int y, Open&& open, int& left, int& right)
{
	left = x0;
	right = x0;
	if (x0 >= 4)
		while (left > 3 && open(left - 1, y))
			left--;
	if (x0 < 608)
		while (right < 608 && open(right + 1, y))
			right++;
}

// The loop of the fills that create particles: from (x, y), each pending pixel's span is
// found over open(px, py) and stamped pixel by pixel with stamp(px, py) (true when it made
// something); spread(left, right, py, stack) then pushes the rows to visit and returns
// false when the stack is full. 1 when anything was made, 0 when the first span made
// nothing (no later one would), -1 when the stack filled.
template <typename Open, typename Stamp, typename Spread>
inline int RunSpanFill(int x, int y, Open&& open, Stamp&& stamp, Spread&& spread)
{
	PixelStack stack;
	stack.Push(x, y);
	int result = 0;
	bool first = true;
	while (stack.size > 0)
	{
		int x0, y0;
		stack.Pop(x0, y0);
		int left, right;
		FindSpan(x0, y0, open, left, right);
		for (int px = left; px <= right; px++)
			if (stamp(px, y0))
				result = 1;
		if (first && !result)
			return 0;
		first = false;
		if (!spread(left, right, y0, stack))
			return -1;
	}
	return result;
}
