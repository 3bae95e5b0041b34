#pragma once

#include <chrono>
#include <thread>

// Runs step, then tests done, every interval until done holds or the limit has passed;
// whether done came to hold. By the clock, not by a count of tries: sanitizer builds on a
// busy machine run many times slower.
template <typename Done, typename Step>
bool PollUntil(Done done, Step step, std::chrono::milliseconds interval = std::chrono::milliseconds(1),
	std::chrono::milliseconds limit = std::chrono::seconds(30))
{
	auto const end = std::chrono::steady_clock::now() + limit;
	while (!done())
	{
		if (std::chrono::steady_clock::now() > end)
			return done();
		step();
		std::this_thread::sleep_for(interval);
	}
	return true;
}
