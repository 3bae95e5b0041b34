#pragma once

#include <chrono>
#include <thread>

#include "client/Client.h"

// Ticks the client as the frame loop does until every file handed to a worker has been
// written; false when that takes more than a few seconds (a fault fails, not hangs).
inline bool TickUntilWritten(Client& client)
{
	for (int i = 0; i < 5000 && client.PendingWriteCount() > 0; ++i)
	{
		std::this_thread::sleep_for(std::chrono::milliseconds(1));
		client.Tick();
	}
	return client.PendingWriteCount() == 0;
}
