#pragma once

#include "ui/Component.h"

#include <cstdint>
#include <string>

namespace ui
{
// A percentage as a filled bar with a status text on it; -1 is work of unknown
// length, shown as a block that keeps sliding along the bar.
class ProgressBar : public Component
{
	int32_t progress;            // -1 unknown, else at most 100
	float intermediatePos = 0;   // sliding block, in per cent of the bar
	std::string status;

public:
	ProgressBar(Point position, Point size, int progress, std::string status);
	~ProgressBar() override = default;

	void Tick(float dt) override;
	void Draw(const Point& screenPos) override;
	virtual void SetProgress(int value);
	virtual int GetProgress() const { return progress; }
	virtual void SetStatus(std::string text);
	virtual std::string GetStatus() const { return status; }
};

// A ring of grey spokes that turns a little every fourth tick.
class Spinner : public Component
{
	float rotation = 0;
	int32_t tickCount = 0;

public:
	Spinner(Point position, Point size);

	void Tick(float dt) override;
	void Draw(const Point& screenPos) override;
	float GetRotation() const { return rotation; }
};
}
