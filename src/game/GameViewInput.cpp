// The game view's mouse and keyboard: strokes, selections, paste placement, zoom, the tool
// row's scrolling and the shortcuts.
#include "game/GameView.h"

#include <algorithm>
#include <cmath>

#include "client/Thumbnail.h"
#include "game/GameController.h"
#include "game/SplitButton.h"
#include "game/ToolButton.h"
#include "graphics/Renderer.h"
#include "simulation/SimulationConfig.h"
#include "ui/Button.h"

namespace
{
constexpr int KEY_TAB = 9, KEY_ESCAPE = 27, KEY_UP = 273, KEY_DOWN = 274, KEY_RIGHT = 275, KEY_LEFT = 276,
	KEY_F1 = 282, KEY_LSHIFT = 304, KEY_LCTRL = 306, KEY_LALT = 308;

// Turns end about start to the direction picked by angleStep and angleOf, keeping its distance.
// The 0.5 makes the int conversion round to the nearest for positions that are not negative. If
// both points are equal the length is 0 and start comes back.
ui::Point SnapAt(ui::Point start, ui::Point end, double (*angleStep)(double), float (*angleOf)(double))
{
	int dx = end.X - start.X, dy = end.Y - start.Y;
	double angle = std::atan2(double(dy), double(dx));
	float a = angleOf(angleStep(angle));
	float length = std::sqrt(float(dx * dx + dy * dy));
	return ui::Point(int(start.X + 0.5f + std::cos(a) * length), int(start.Y + 0.5f + std::sin(a) * length));
}
}

ui::Point GameView::SnapLineEnd(ui::Point start, ui::Point end)
{
	// The floor of the value plus 0.5 picks the nearest multiple of 45 degrees, for negative
	// angles too. From (100, 100) to (110, 103) k is 0 and the length 10.44, so the end becomes
	// (110, 100).
	return SnapAt(start, end, [](double angle) { return std::floor(angle * 4 / M_PI + 0.5); },
		[](double k) { return float(k * M_PI / 4); });
}

ui::Point GameView::SnapBoxCorner(ui::Point start, ui::Point end)
{
	// Here the quarter turns are shifted by 45 degrees, so just the diagonals remain and the box
	// is square. From (100, 100) to (110, 104) k is 1 and the length 10.77, so the corner lands on
	// (108, 108).
	return SnapAt(start, end, [](double angle) { return std::floor((angle + M_PI / 4) * 2 / M_PI + 0.5); },
		[](double k) { return float(k * M_PI / 2 - M_PI / 4); });
}

void GameView::BeginStampSelection()
{
	selectMode = SelectStamp;
	// -1 marks that no corner has been chosen: OnDraw dims the whole area, and OnMouseMove leaves
	// the second corner alone until a press sets the first.
	selectPoint1 = ui::Point(-1, -1);
	infoTip = "\x0F\xEF\xEF\x10Select an area to create a stamp";
	infoTipPresence = 120;
}

void GameView::ToggleDebug()
{
	showDebug = !showDebug;
	if (ren)
		ren->showLinkLines = showDebug;
}

// --- dispatch: the scripts first ---

void GameView::DoMouseMove(int x, int y, int dx, int dy)
{
	if (c->MouseMove(x, y, dx, dy))
		ui::Window::DoMouseMove(x, y, dx, dy);
	// The first button is read below and ScrollToolBar divides by the width of the row, so neither
	// may run for an empty row.
	if (toolButtons.empty())
		return;
	ToolBarScroll scroll = ScrollToolBar(int(toolButtons.size()), toolButtons[0]->Size.X, x);
	scrollBar->Position.X = scroll.barX;
	if (scroll.scrolls)
	{
		SetToolBarOffset(scroll.offset);
		ToolButton* first = toolButtons[0];
		// The buttons moved under the mouse, which did not move over them.
		if (y > first->Position.Y && y < first->Position.Y + first->Size.Y)
			for (ToolButton* b : toolButtons)
			{
				if (x > b->Position.X && x < b->Position.X + b->Size.X)
					b->OnMouseEnter(x, y);
				else
					b->OnMouseLeave(x, y);
			}
	}
	scrollBar->Size.X = scroll.barWidth;
}

GameView::ToolBarScroll GameView::ScrollToolBar(int buttons, int buttonWidth, int mouseX)
{
	ToolBarScroll s;
	// For example, 20 buttons of width 30 make a row of 620: the bar is int(356409 / 620) = 574
	// wide, and the row scrolls because it is at least 598.
	int total = buttons * (buttonWidth + 1);
	// 356409 = 597 x 597: the bar is as much shorter than the row as the row is longer.
	s.barWidth = std::min(int(356409.0 / total), XRES);
	s.scrolls = total >= 598;
	if (!s.scrolls)
		return s;
	int mx = std::min(mouseX, XRES);
	s.barX = int(float(mx) * (1.0f / 597.0f) * float(XRES - s.barWidth));
	// A row of 620 gets the offset -23 with the mouse at 0, rising to 0 at the right edge, where
	// the separate case avoids a division by zero.
	s.offset = mx == XRES ? 0 : int(float(total - 597) / (float(XRES) / float(mx - XRES)));
	return s;
}

void GameView::SetToolBarOffset(int offset)
{
	for (ToolButton* b : toolButtons)
	{
		// Buttons move by the change since the last call: going from -5 to -23 adds 18. So
		// toolBarOffset must match where they stand, and is stored after the loop.
		b->Position.X += toolBarOffset - offset;
		b->Visible = b->Position.X > 0 && b->Position.X + b->Size.X < 611;
	}
	toolBarOffset = offset;
}

void GameView::DoMouseDown(int x, int y, unsigned button)
{
	if (introText > 50)
		introText = 50;
	if (c->MouseDown(x, y, button))
		ui::Window::DoMouseDown(x, y, button);
}

void GameView::DoMouseUp(int x, int y, unsigned button)
{
	if (c->MouseUp(x, y, button))
		ui::Window::DoMouseUp(x, y, button);
}

void GameView::DoMouseWheel(int x, int y, int d)
{
	if (c->MouseWheel(x, y, d))
		ui::Window::DoMouseWheel(x, y, d);
}

void GameView::DoKeyPress(int key, uint16_t character, bool shift, bool ctrl, bool alt)
{
	if (c->KeyPress(key, character, shift, ctrl, alt))
		ui::Window::DoKeyPress(key, character, shift, ctrl, alt);
}

void GameView::DoKeyRelease(int key, uint16_t character, bool shift, bool ctrl, bool alt)
{
	if (c->KeyRelease(key, character, shift, ctrl, alt))
		ui::Window::DoKeyRelease(key, character, shift, ctrl, alt);
}

// --- the mouse ---

void GameView::OnMouseDown(int x, int y, unsigned button)
{
	if (altBehaviour && !shiftBehaviour)
	{
		if (selectMode != SelectNone)
			return;
		button = 2; // alt-click samples with the middle button's tool
	}
	else if (selectMode != SelectNone)
	{
		if (button == 1)
			selectPoint1 = selectPoint2 = GameController::SnapToCell(c->TranslatePoint(ui::Point(x, y)));
		return;
	}
	if (currentMouse.X > XRES - 1 || currentMouse.Y < 0 || currentMouse.Y >= YRES)
		return;
	if (zoomEnabled && !zoomCursorFixed)
		return;
	if (button == 1)
		toolIndex = 0;
	else if (button == 3)
		toolIndex = 1;
	else if (button == 2)
		toolIndex = 2;
	isMouseDown = true;
	// The snapshot comes before the stroke changes anything, so that undo leads back to the
	// picture from before it.
	if (pointQueue.empty())
		c->HistorySnapshot();
	if (drawMode == DrawLine || drawMode == DrawRect)
		drawPoint1 = ui::Point(x, y);
	else if (drawMode == DrawPoints)
		pointQueue.push_back(c->TranslatePoint(ui::Point(x, y)));
}

void GameView::OnMouseMove(int x, int y, int dx, int dy)
{
	mousePosition = c->TranslatePoint(ui::Point(x, y));
	if (selectMode != SelectNone)
	{
		// In placement the save follows the mouse without a press, so point 1 is set here to let
		// the test below pass. In the area modes that test holds back point 2 until a press.
		if (selectMode == PlaceSave)
			selectPoint1 = GameController::SnapToCell(c->TranslatePoint(ui::Point(x, y)));
		if (selectPoint1.X != -1)
			selectPoint2 = GameController::SnapToCell(c->TranslatePoint(ui::Point(x, y)));
		return;
	}
	currentMouse = ui::Point(x, y);
	if (isMouseDown && drawMode == DrawPoints)
	{
		pointQueue.push_back(c->TranslatePoint(ui::Point(x - dx, y - dy)));
		pointQueue.push_back(c->TranslatePoint(ui::Point(x, y)));
	}
}

void GameView::OnMouseUp(int x, int y, unsigned button)
{
	if (selectMode != SelectNone)
	{
		// The release of any button ends the selection mode below, but just the left one acts, so
		// a right click cancels.
		if (button == 1)
		{
			if (selectMode == PlaceSave)
			{
				if (placeSaveSize.X > 0)
				{
					int w = placeSaveSize.X, h = placeSaveSize.Y;
					// Same limits as the preview in OnDraw: were XRES 600, a save 100 wide centred
					// on 590 would start at 540, reach past 599 and be moved to 500.
					int px = std::max(0, selectPoint2.X - w / 2);
					if (px + w > XRES - 1)
						px = XRES - w;
					int py = std::max(0, selectPoint2.Y - h / 2);
					if (py + h > YRES - 1)
						py = YRES - h;
					c->PlaceSave(ui::Point(px, py));
				}
			}
			else
			{
				int x1 = std::min(selectPoint1.X, selectPoint2.X), y1 = std::min(selectPoint1.Y, selectPoint2.Y);
				int x2 = std::max(selectPoint1.X, selectPoint2.X), y2 = std::max(selectPoint1.Y, selectPoint2.Y);
				if (x2 - x1 > 0 && y2 - y1 > 0)
				{
					ui::Point p1(x1, y1), p2(x2, y2);
					if (selectMode == SelectStamp)
						c->StampRegion(p1, p2);
					else if (selectMode == SelectCopy)
						c->CopyRegion(p1, p2);
					else if (selectMode == SelectCut)
						c->CutRegion(p1, p2);
				}
			}
		}
		// currentMouse stood still during the selection, since OnMouseMove returns before setting
		// it; without this the brush would reappear at the old place.
		currentMouse = ui::Point(x, y);
		selectMode = SelectNone;
		return;
	}
	if (zoomEnabled && !zoomCursorFixed)
	{
		zoomCursorFixed = true;
		return;
	}
	// The stroke may have been dropped since the press, by OnBlur or by z opening the zoom; the
	// release must then draw nothing.
	if (!isMouseDown)
		return;
	isMouseDown = false;
	if (drawMode == DrawLine || drawMode == DrawRect)
	{
		ui::Point start = c->TranslatePoint(drawPoint1);
		drawPoint2 = c->TranslatePoint(ui::Point(x, y));
		ui::Point end = drawPoint2;
		if (drawMode == DrawLine)
			c->DrawLine(toolIndex, start, drawSnap ? SnapLineEnd(start, end) : end);
		else
			c->DrawRect(toolIndex, start, drawSnap ? SnapBoxCorner(start, end) : end);
	}
	else if (drawMode == DrawPoints)
		c->Click(toolIndex, c->TranslatePoint(ui::Point(x, y)));
	// OnKeyRelease sets this when a key came up during the stroke. The stroke is finished in its
	// own mode first, then freehand drawing returns.
	if (drawModeReset)
	{
		drawModeReset = false;
		drawMode = DrawPoints;
	}
}

void GameView::OnMouseWheel(int x, int y, int d)
{
	if (!d || selectMode != SelectNone)
		return;
	if (zoomEnabled && !zoomCursorFixed)
		c->AdjustZoomSize(d, false);
	else
	{
		c->AdjustBrushSize(d, false, shiftBehaviour, ctrlBehaviour);
		if (isMouseDown)
			pointQueue.push_back(c->TranslatePoint(ui::Point(x, y)));
	}
}

// --- modifiers ---

void GameView::EnableShiftBehaviour()
{
	if (shiftBehaviour)
		return;
	shiftBehaviour = true;
	if (isMouseDown)
		c->SetToolStrength(10.0f);
}

void GameView::DisableShiftBehaviour()
{
	if (!shiftBehaviour)
		return;
	shiftBehaviour = false;
	c->SetToolStrength(ctrlBehaviour ? .1f : 1.0f);
}

void GameView::SetCtrlLook(bool on)
{
	for (ui::Button* b : {searchButton, static_cast<ui::Button*>(saveSimulationButton)})
	{
		b->Appearance.BackgroundInactive = on ? ui::Colour(255, 255, 255) : ui::Colour(0, 0, 0);
		b->Appearance.BackgroundHover = on ? ui::Colour(255, 255, 255) : ui::Colour(20, 20, 20);
		b->Appearance.TextInactive = on ? ui::Colour(0, 0, 0) : ui::Colour(255, 255, 255);
		b->Appearance.TextHover = on ? ui::Colour(0, 0, 0) : ui::Colour(255, 255, 255);
	}
	if (currentSaveType == 2)
		saveSimulationButton->SetShowSplit(on);
}

void GameView::EnableCtrlBehaviour()
{
	if (ctrlBehaviour)
		return;
	ctrlBehaviour = true;
	SetCtrlLook(true);
	if (isMouseDown)
		c->SetToolStrength(shiftBehaviour ? 10.0f : .1f);
}

void GameView::DisableCtrlBehaviour()
{
	if (!ctrlBehaviour)
		return;
	ctrlBehaviour = false;
	SetCtrlLook(false);
	c->SetToolStrength(shiftBehaviour ? 10.0f : 1.0f);
}

void GameView::EnableAltBehaviour()
{
	altBehaviour = true;
	drawSnap = true;
}

void GameView::DisableAltBehaviour()
{
	altBehaviour = false;
	drawSnap = false;
}

// Key and button releases may go to another window, so the modifiers and the stroke are cleared
// here, and a pending line or box is dropped undrawn. The last strength call must follow
// DisableCtrlBehaviour, which can set 10 while shift still counts as held.
void GameView::OnBlur()
{
	DisableAltBehaviour();
	DisableCtrlBehaviour();
	shiftBehaviour = false;
	c->SetToolStrength(1.0f);
	isMouseDown = false;
	drawMode = DrawPoints;
}

// --- keys ---

void GameView::OnKeyPress(int key, uint16_t character, bool shift, bool ctrl, bool alt)
{
	if (introText > 50)
		introText = 50;
	// During a selection just the placement keys and the space bar work, so escape does not ask to
	// quit and no drawing mode can start.
	if (selectMode != SelectNone)
	{
		if (selectMode == PlaceSave)
		{
			switch (key)
			{
			case 'w': case KEY_UP: c->TranslatePlaceSave(ui::Point(0, -1)); break;
			case 's': case KEY_DOWN: c->TranslatePlaceSave(ui::Point(0, 1)); break;
			case 'a': case KEY_LEFT: c->TranslatePlaceSave(ui::Point(-1, 0)); break;
			case 'd': case KEY_RIGHT: c->TranslatePlaceSave(ui::Point(1, 0)); break;
			case 'r':
				// A quarter turn, or with shift a mirror from left to right.
				c->TransformPlaceSave(shift ? matrix2d{-1, 0, 0, 1} : matrix2d{0, 1, -1, 0});
				break;
			}
		}
		if (key == ' ')
			c->TogglePaused();
		return;
	}
	// Starting a line, box or fill with a modifier; not in the middle of a stroke.
	auto startDrawMode = [&](int mode) {
		if (isMouseDown)
			return;
		if (drawModeReset)
			drawModeReset = false;
		else
			drawPoint1 = currentMouse;
		drawMode = mode;
	};
	switch (key)
	{
	case KEY_LALT: EnableAltBehaviour(); break;
	case KEY_LCTRL:
		// The other modifier is checked here, so ctrl and shift together give a fill in either
		// order: ctrl first sets DrawRect, then shift finds ctrlBehaviour on and picks DrawFill.
		startDrawMode(shiftBehaviour ? DrawFill : DrawRect);
		EnableCtrlBehaviour();
		break;
	case KEY_LSHIFT:
		startDrawMode(ctrlBehaviour ? DrawFill : DrawLine);
		EnableShiftBehaviour();
		break;
	case ' ': c->TogglePaused(); break;
	case 'z':
		if (ctrl)
			c->HistoryRestore();
		else
		{
			// Ends the current stroke and frees a fixed zoom window, so OnTick moves it with the
			// mouse until a click fixes it again.
			isMouseDown = false;
			zoomCursorFixed = false;
			c->SetZoomEnabled(true);
		}
		break;
	case KEY_TAB: c->NextBrush(); break;
	case '`': c->ShowConsole(); break;
	// Just a request: WriteFrames takes the picture during the next OnDraw and clears the flag, so
	// one press gives one file.
	case 'p': doScreenshot = true; break;
	case 'r': record(); break;
	case 'e': c->OpenElementSearch(); break;
	case 'f': c->FrameStep(); break;
	case 'g':
		if (ctrl)
			c->ToggleGravityGrid();
		else
			c->AdjustGridSize(shift ? -1 : 1);
		break;
	case KEY_F1: introText = introText == 0 ? 8047 : 0; break;
	case 'h':
		if (ctrl)
			introText = introText == 0 ? 8047 : 0;
		else
			showHud = !showHud;
		break;
	case 'b':
		if (ctrl)
			c->ToggleDecoration();
		break;
	case 'y': c->CycleAirMode(); break;
	case KEY_ESCAPE: case 'q': ExitPrompt(); break;
	case 'u': c->ToggleAHeat(); break;
	case '=':
		if (ctrl)
			c->ResetSparks();
		else
			c->ResetAir();
		break;
	case 'c':
	case 'x':
		if (ctrl)
		{
			selectMode = key == 'c' ? SelectCopy : SelectCut;
			selectPoint1 = ui::Point(-1, -1);
			infoTip = std::string("\x0F\xEF\xEF\x10") + (key == 'c' ? "Select an area to copy" : "Select an area to cut");
			infoTipPresence = 120;
		}
		break;
	case 'v':
		if (ctrl)
		{
			c->LoadClipboard();
			// With -1 here OnDraw shows no preview until the mouse moves and OnMouseMove supplies
			// a position.
			selectPoint2 = selectPoint1 = ui::Point(-1, -1);
		}
		break;
	case 'l':
		c->LoadStamp();
		selectPoint2 = selectPoint1 = ui::Point(-1, -1);
		isMouseDown = false;
		drawMode = DrawPoints;
		break;
	case 'k':
		selectPoint2 = selectPoint1 = ui::Point(-1, -1);
		c->OpenStamps();
		break;
	case ']':
	case '[':
	{
		int step = key == ']' ? 1 : -1;
		if (zoomEnabled && !zoomCursorFixed)
			c->AdjustZoomSize(step, !alt);
		else
			c->AdjustBrushSize(step, !alt, shiftBehaviour, ctrlBehaviour);
		break;
	}
	case 'i':
		if (ctrl)
			c->Install();
		else
			c->InvertAir();
		break;
	}
	// A digit loads the preset of its own number, 5 for '5'. Shift and 1 with the debug display on
	// load 10, which no single digit reaches.
	if (key >= '0' && key <= '9')
		c->LoadRenderPreset(shift && showDebug && key == '1' ? 10 : key - '0');
}

void GameView::OnKeyRelease(int key, uint16_t character, bool shift, bool ctrl, bool alt)
{
	// A key release during a stroke must not change its mode at once, or a half-drawn line would
	// end as a single click; OnMouseUp makes the change afterwards.
	if (isMouseDown)
		drawModeReset = true;
	else
		drawMode = DrawPoints;
	switch (key)
	{
	case KEY_LALT: DisableAltBehaviour(); break;
	case KEY_LCTRL: DisableCtrlBehaviour(); break;
	case KEY_LSHIFT: DisableShiftBehaviour(); break;
	case 'z':
		// A zoom window already fixed by a click stays open; otherwise letting go of z closes it.
		// With ctrl held the key meant undo, so the zoom is left alone.
		if (!ctrlBehaviour && !altBehaviour && !zoomCursorFixed)
			c->SetZoomEnabled(false);
		break;
	}
}
