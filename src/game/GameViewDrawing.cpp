// The game view's drawing over the simulation picture, its timers, the screenshot and
// recording files, and its two prompts.
#include "game/GameView.h"

#include <algorithm>
#include <cstdio>

#include "client/AtomicFile.h"
#include "client/Client.h"
#include "client/FileEncoding.h"
#include "client/Thumbnail.h"
#include "common/Format.h"
#include "dialogs/ConfirmPrompt.h"
#include "game/GameController.h"
#include "game/GameModel.h"
#include "game/brush/Brush.h"
#include "graphics/Graphics.h"
#include "graphics/PixelBuffer.h"
#include "graphics/Renderer.h"
#include "simulation/ElementIds.h"
#include "simulation/SimulationConfig.h"
#include "ui/Component.h"
#include "ui/Engine.h"

namespace
{
std::string Fixed2(float value)
{
	char text[64];
	std::snprintf(text, sizeof text, "%.2f", double(value));
	return text;
}

// The number is padded with zeros to six digits, so 7 gives screenshot_000007.png and names sort
// in number order up to 999999.
std::string Numbered(const char* prefix, int number, const char* suffix)
{
	char text[64];
	std::snprintf(text, sizeof text, "%s%06d%s", prefix, number, suffix);
	return text;
}

// A right-aligned heads-up line in its dark box, at the top right of the simulation area.
void DrawRightLine(Graphics* g, int y, const std::string& text, int r, int gr, int b, int a)
{
	int w = Graphics::TextWidth(text);
	g->FillRect(XRES - 20 - w, y - 4, w + 8, 15, 0, 0, 0, 127);
	g->DrawText(XRES - 16 - w, y, text, r, gr, b, a);
}

// Writes one recorded frame; false when it could not be written whole (a full disk).
bool WriteFrame(const std::string& name, const std::vector<unsigned char>& bytes)
{
	FILE* f = std::fopen(name.c_str(), "wb");
	if (!f)
		return false;
	bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
	// fclose stands first in the condition so that the file is closed even after a short write.
	// Its result counts too, because buffered bytes may reach the disk only at this point and
	// fail.
	ok = std::fclose(f) == 0 && ok;
	return ok;
}

class ExitConfirmation : public ConfirmDialogueCallback
{
public:
	void ConfirmCallback(int result) override
	{
		if (result == 1)
			ui::Engine::Ref().Exit();
	}
};

class RecordingConfirmation : public ConfirmDialogueCallback
{
	// Not owned: the view must outlive the open prompt, since the answer is passed on through this
	// pointer.
	GameView* v;

public:
	explicit RecordingConfirmation(GameView* v) : v(v) {}
	void ConfirmCallback(int result) override
	{
		if (result == 1)
			v->SetRecording(true);
	}
};
}

std::string GameView::ScreenshotName(int number)
{
	return Numbered("screenshot_", number, ".png");
}

std::string GameView::RecordingFrameName(int number)
{
	return Numbered("frame_", number, ".ppm");
}

// Each step in age costs 14: at fade 100 the newest line gets 255, the next 241, and age 18 still
// gets 3. Age 19 gives -11, so callers must test for zero or less before drawing.
int GameView::LogLineAlpha(float fade, int age)
{
	// fade / 100 of full alpha; written so that a fresh line (100) is exactly 255.
	return int(fade * 255.0f / 100.0f) - 14 * age;
}

void GameView::ExitPrompt()
{
	new ConfirmPrompt("You are about to quit", "Are you sure you want to exit the game?", new ExitConfirmation());
}

void GameView::record()
{
	if (recording)
	{
		recording = false;
		return;
	}
	new ConfirmPrompt("Recording",
		"You're about to start recording all drawn frames. This may use a load of hard disk space.",
		new RecordingConfirmation(this));
}

void GameView::ToolTip(ui::Component* sender, ui::Point position, std::string text)
{
	int width = Graphics::TextWidth(text);
	if (sender->Position.Y >= Size.Y - 16)
	{
		buttonTip = text;
		buttonTipShow = 120;
	}
	else if (sender->Position.X >= Size.X - 16)
	{
		toolTip = text;
		// Subtracting the text width keeps the right end 27 from the window's edge. Near the
		// bottom the tip stops following the sender: with Size.Y 424, a sender at Y 371 puts it at
		// 374, and so does one at 372 or further down.
		toolTipPosition = ui::Point(Size.X - 27 - width, sender->Position.Y + 3);
		if (sender->Position.Y + 12 >= Size.Y - 40)
			toolTipPosition = ui::Point(Size.X - 27 - width, Size.Y - 50);
		toolTipPresence = 120;
	}
	else
	{
		toolTip = text;
		toolTipPosition = ui::Point(Size.X - 27 - width, Size.Y - 50);
		toolTipPresence = 160;
	}
}

void GameView::OnTick(float dt)
{
	for (ui::Component* b : retiredComponents)
		delete b;
	retiredComponents.clear();
	if (screenshots)
		screenshots->Poll(); // joins the workers that have finished
	if (zoomEnabled && !zoomCursorFixed)
		c->SetZoomPosition(currentMouse);
	if (drawMode == DrawPoints)
	{
		// A point is queued on each tick while the button is down, so a mouse held still keeps
		// drawing although OnMouseMove adds nothing. Lines and boxes wait for the release in
		// OnMouseUp.
		if (isMouseDown)
			pointQueue.push_back(c->TranslatePoint(currentMouse));
		if (!pointQueue.empty())
			c->DrawPoints(toolIndex, pointQueue);
	}
	else if (drawMode == DrawFill && isMouseDown)
		c->DrawFill(toolIndex, c->TranslatePoint(currentMouse));

	// Limiting dt makes the intro fade by 1 to 5 per tick, so one long frame cannot swallow the
	// fade. It ends at exactly 0, which OnDraw needs for its comparison before showing the
	// heads-up lines.
	if (introText > 0)
		introText = std::max(0.0f, introText - std::clamp(dt, 1.0f, 5.0f));
	// At least 1, because int(dt) is 0 for a dt below 1 and the counters would then never run out.
	int step = std::max(1, int(dt));
	for (int* counter : {&infoTipPresence, &buttonTipShow, &toolTipPresence})
		if (*counter > 0)
			*counter = std::max(0, *counter - step);
	// A fade of 100 lasts about 625 units of dt. It comes to rest just below -0.1, where DrawLog
	// no longer draws.
	if (lastLogEntry > -0.1f)
		lastLogEntry -= 0.16f * dt;
	c->Update();
}

void GameView::DoDraw()
{
	ui::Window::DoDraw();
	c->Tick();
}

void GameView::OnDraw()
{
	Graphics* g = ui::Engine::Ref().g;
	if (!ren || !g)
		return;
	ren->ClearScreen();
	ren->RenderSimulation();

	bool inside = currentMouse.X >= 0 && currentMouse.X < XRES && currentMouse.Y >= 0 && currentMouse.Y < YRES;
	if (selectMode == SelectNone && (!zoomEnabled || zoomCursorFixed) && activeBrush && inside)
	{
		ui::Point cursor = c->TranslatePoint(currentMouse);
		ui::Point start = drawPoint1;
		if (wallBrush)
		{
			cursor = GameController::SnapToCell(cursor);
			start = GameController::SnapToCell(start);
		}
		ui::Point from = c->TranslatePoint(start);
		if (drawMode == DrawRect && isMouseDown)
			activeBrush->RenderRect(ren, from, drawSnap ? SnapBoxCorner(from, cursor) : cursor);
		else if (drawMode == DrawLine && isMouseDown)
			activeBrush->RenderLine(ren, from, drawSnap ? SnapLineEnd(from, cursor) : cursor);
		else if (drawMode == DrawFill)
			activeBrush->RenderFill(ren, cursor);
		if (wallBrush)
		{
			ui::Point r = GameController::SnapToCell(activeBrush->GetRadius());
			// With the cursor at 40 and a snapped radius of 8 the box runs from 32 to 51, both
			// included, which is 20 pixels.
			int x1 = cursor.X - r.X, y1 = cursor.Y - r.Y, x2 = cursor.X + r.X + 3, y2 = cursor.Y + r.Y + 3;
			ren->XorLine(x1, y1, x2, y1);
			ren->XorLine(x1, y2, x2, y2);
			// The upright sides leave out the corner pixels: the level lines have inverted them
			// already, and a second XOR would turn them back.
			ren->XorLine(x1, y1 + 1, x1, y2 - 1);
			ren->XorLine(x2, y1 + 1, x2, y2 - 1);
		}
		else
			activeBrush->RenderPoint(ren, cursor);
	}

	// An X of -1 means there is no position yet: the paste keys set it, and the next mouse move
	// replaces it.
	if (selectMode == PlaceSave && selectPoint2.X != -1)
	{
		int w = placeSaveSize.X, h = placeSaveSize.Y;
		ui::Point tl = GameController::SnapToCell(ui::Point(selectPoint2.X - w / 2, selectPoint2.Y - h / 2));
		tl.X = std::max(tl.X, 0);
		if (tl.X + w > XRES - 1)
			tl.X = XRES - w;
		tl.Y = std::max(tl.Y, 0);
		if (tl.Y + h > YRES - 1)
			tl.Y = YRES - h;
		if (placeSaveThumb)
			ren->DrawImage(placeSaveThumb->Data, tl.X, tl.Y, w, h, 128);
		ren->XorDottedRect(tl.X, tl.Y, w, h);
	}
	else if (selectMode != SelectNone && selectMode != PlaceSave)
	{
		if (selectPoint1.X == -1)
			ren->FillRect(0, 0, XRES, YRES, 0, 0, 0, 100);
		else
		{
			int x1 = std::min(selectPoint1.X, selectPoint2.X), y1 = std::min(selectPoint1.Y, selectPoint2.Y);
			int x2 = std::min(std::max(selectPoint1.X, selectPoint2.X), XRES - 1);
			int y2 = std::min(std::max(selectPoint1.Y, selectPoint2.Y), YRES - 1);
			// The four bands must not overlap, or the dimming would double there. For y1 10 and y2
			// 50 the top band has rows 0 to 9, the bottom one starts at 50, and the side bands
			// fill rows 10 to 49.
			ren->FillRect(0, 0, XRES, y1, 0, 0, 0, 100);
			ren->FillRect(0, y2, XRES, YRES - y2, 0, 0, 0, 100);
			ren->FillRect(0, y1, x1, y2 - y1, 0, 0, 0, 100);
			ren->FillRect(x2, y1, XRES - x2, y2 - y1, 0, 0, 0, 100);
			ren->XorDottedRect(x1, y1, x2 - x1 + 1, y2 - y1 + 1);
		}
	}

	ren->RenderZoom();
	// The files take their picture at this point, before the log, heads-up lines and tips are
	// drawn, so those stay out of screenshots and recordings.
	WriteFrames();
	DrawLog();

	if (recording)
	{
		std::string text = format::number_to_string(recordingIndex) + ". \x8E REC";
		DrawRightLine(g, 16, text, 255, 50, 20, 255);
	}
	else if (showHud && introText == 0)
		DrawHud();

	if (infoTipPresence)
	{
		int alpha = 5 * std::min(infoTipPresence, 50);
		g->DrawText((XRES - Graphics::TextWidth(infoTip)) / 2, 190, infoTip, 255, 255, 255, alpha);
	}
	// The factor of 5 reaches 255 at a counter of 51, so a tip stays at full strength until its
	// last 51 counts and then fades.
	auto tipAlpha = [](int counter) { return counter < 52 ? counter * 5 : 255; };
	if (toolTipPresence && toolTipPosition.X != -1 && toolTipPosition.Y != -1 && !toolTip.empty())
		g->DrawText(toolTipPosition.X, toolTipPosition.Y, toolTip, 255, 255, 255, tipAlpha(toolTipPresence));
	if (buttonTipShow > 0)
		g->DrawText(6, Size.Y - 50, buttonTip, 255, 255, 255, tipAlpha(buttonTipShow));
	if (introText > 0)
	{
		int counter = int(introText);
		g->FillRect(0, 0, Size.X, Size.Y, 0, 0, 0, std::min(counter * 2, 102));
		g->DrawText(16, 20, introTextMessage, 255, 255, 255, tipAlpha(counter));
	}
}

size_t GameView::PendingScreenshots() const
{
	return screenshots ? screenshots->Count() : 0;
}

void GameView::WriteFrames()
{
	if (!doScreenshot && !recording)
		return;
	// Shared and never changed again: a screenshot's worker reads it while a recording
	// writes the same frame here.
	std::shared_ptr<const PixelBuffer> area(ren->CopySimulationArea());
	if (doScreenshot)
	{
		// Deflating a picture at level 9 takes longer than a frame: a worker makes and
		// writes the file; the number is taken now, so files keep the order asked.
		if (!screenshots)
			screenshots = std::make_unique<PendingWrites>();
		// Through a rename, so the file never shows half written.
		auto write = [area, name = ScreenshotName(screenshotIndex++)] {
			std::vector<unsigned char> const png = format::pixels_to_png(*area);
			write_file_atomically(name, png.data(), png.size(), 0644, false);
			return std::vector<uint8_t>();
		};
		screenshots->Add(std::make_unique<FileEncoding>(write), [](std::vector<uint8_t>&) {});
		doScreenshot = false;
	}
	if (recording)
	{
		// The size is known only after encoding, so the limit is checked with this frame added to
		// the bytes already written, before its file is opened. A frame that would pass the limit
		// is not written.
		std::vector<unsigned char> frame = format::pixels_to_ppm(*area);
		// Recording stops rather than fill the disk.
		if (recordingBytes + (long long)frame.size() > RECORDING_LIMIT)
		{
			recording = false;
			c->GetModel()->Log("Recording stopped: 2 GB were written");
		}
		else if (!WriteFrame(RecordingFrameName(recordingIndex), frame))
		{
			recording = false;
			// Removes what a failed write left behind, so the numbered frames on disk do not end
			// with a damaged one. The index has not moved on.
			std::remove(RecordingFrameName(recordingIndex).c_str());
			c->GetModel()->Log("Recording stopped: the frame could not be written (is the disk full?)");
		}
		else
		{
			recordingIndex++;
			recordingBytes += (long long)frame.size();
		}
	}
}

void GameView::DrawLog()
{
	if (lastLogEntry <= 0.1f || logEntries.empty())
		return;
	Graphics* g = ui::Engine::Ref().g;
	int y = YRES - 33;
	int age = 0;
	// Runs from the newest line upwards in steps of 13. Alpha falls with age, so the first line at
	// or below zero ends the loop: the older ones would be invisible too.
	for (auto it = logEntries.rbegin(); it != logEntries.rend(); ++it, ++age, y -= 13)
	{
		int alpha = LogLineAlpha(lastLogEntry, age);
		if (alpha <= 0)
			break;
		g->FillRect(17, y - 3, Graphics::TextWidth(*it) + 6, 14, 0, 0, 0, 100);
		g->DrawText(20, y, *it, 255, 255, 255, alpha);
	}
}

std::string GameView::SampleText() const
{
	const Particle& p = sample.particle;
	std::string text;
	if (p.type)
	{
		auto inRange = [](int t) { return t > 0 && t < 256; };
		bool pipe = p.type == PT_PIPE || p.type == PT_PPIP;
		int second = pipe ? p.tmp : p.ctype;
		if (p.type == PT_LAVA && inRange(p.ctype))
			text = "Molten " + c->ElementName(p.ctype);
		else if (pipe && inRange(p.tmp))
			text = c->ElementName(p.type) + " with " + c->ElementName(p.tmp);
		else
		{
			text = c->ElementName(p.type);
			if (showDebug)
				text += " (" + (inRange(second) ? c->ElementName(second) : "") + ")";
		}
		// The temperature is held in kelvin and shown in Celsius: 295.15 becomes 22.00.
		text += ", Temp: " + Fixed2(p.temp - 273.15f);
		if (showDebug)
			text += ", Life: " + format::number_to_string(p.life) + ", Tmp: " + format::number_to_string(p.tmp);
		text += ", Pressure: " + Fixed2(sample.airPressure);
	}
	else if (sample.wallType)
		text = c->WallName(sample.wallType) + ", Pressure: " + Fixed2(sample.airPressure);
	else
		text = "Empty, Pressure: " + Fixed2(sample.airPressure);
	return text;
}

void GameView::DrawHud()
{
	Graphics* g = ui::Engine::Ref().g;
	std::string line = SampleText();
	int w = Graphics::TextWidth(line);
	DrawRightLine(g, 16, line, 255, 255, 255, 191);

	const Particle& p = sample.particle;
	if (p.type == PT_PHOT && p.ctype)
	{
		// The strip has one column for each of the low 30 bits of ctype, with bit 0 at the right
		// end (XRES + 10 - w) and bit 29 at the left (XRES - 19 - w).
		g->FillRect(XRES - 19 - w, 10, 30, 3, 64, 64, 64, 255);
		for (int t = 0; t < 30; t++)
		{
			if (!((p.ctype >> t) & 1))
				continue;
			// A window of five bits centred on t and cut off at bit 0: t 10 gives bits 8 to 12, t
			// 0 just bits 0 to 2.
			unsigned u = t >= 2 ? 31u << (t - 2) : 31u >> (2 - t);
			auto bits = [u](int from, int to) {
				int n = 0;
				for (int i = from; i <= to; i++)
					n += (u >> i) & 1;
				return n;
			};
			// The three ranges overlap, so neighbouring colours blend. For t 10, b and gr count 4
			// each and r counts 0; k is 624 / 9 = 69, and 4 * 69 = 276 is capped at 255, which
			// gives cyan.
			int b = bits(0, 11), gr = bits(9, 21), r = bits(18, 29);
			int k = 624 / (b + gr + r + 1);
			for (int y = 10; y <= 12; y++)
				g->BlendPixel(XRES + 10 - w - t, y, std::min(255, r * k), std::min(255, gr * k), std::min(255, b * k), 255);
		}
	}

	if (showDebug)
	{
		std::string debug;
		if (p.type)
			debug = "#" + format::number_to_string(sample.particleIndex) + ", ";
		debug += "X:" + format::number_to_string(sample.x) + " Y:" + format::number_to_string(sample.y);
		if (std::abs(sample.gravityMagnitude) > 0.1f)
			debug += " GX: " + Fixed2(sample.gravityX) + " GY: " + Fixed2(sample.gravityY);
		DrawRightLine(g, 30, debug, 255, 255, 255, 191);
	}

	std::string fps = "Beta 84.2.249, FPS: " + Fixed2(ui::Engine::Ref().GetFps());
	if (showDebug)
		fps += " Parts: " + format::number_to_string(sample.particleCount);
	if (ren->GetGridSize())
		fps += " [GRID: " + format::number_to_string(ren->GetGridSize()) + "]";
	g->FillRect(12, 12, Graphics::TextWidth(fps) + 8, 15, 0, 0, 0, 127);
	g->DrawText(16, 16, fps, 32, 216, 255, 191);
}
