#pragma once

#include <cstdint>

union SDL_Event;

// Where the frame loop takes its time, its sleep and its events, and whom it
// gives the periodic client tick. SDL's by default; tests put in their own.
struct FrameLoopServices
{
	uint32_t (*ticks)();                // millisecond clock
	void (*delay)(uint32_t ms);         // sleep
	int (*pollEvent)(SDL_Event* event); // 1 and the next event, or 0 when none is pending
	void (*clientTick)();               // the online client's tick; null while there is none
};

FrameLoopServices& LoopServices();
// Puts SDL's clock, sleep and event queue back (the client tick is kept).
void UseSdlLoopServices();

// Drives the ui::Engine until it stops running, or until its break flag is
// found set (the flag is then cleared). Blocking dialogs run it nested.
void run_frame_loop();
