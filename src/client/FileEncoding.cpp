/*
 * Makes a file's bytes on a worker thread and hands them back on the main thread in request order.
 * The constructor starts the worker, which fills bytes and then sets ready. PendingWrites queues
 * such encodings, and Poll or Finish passes each result to its Deliver callback.
 */
#include "client/FileEncoding.h"

#include "client/GameSave.h"

FileEncoding::FileEncoding(Encoder encoder)
{
	worker = std::thread([this, encoder = std::move(encoder)] {
		bytes = encoder();
		ready.store(true, std::memory_order_release);
	});
}

std::unique_ptr<FileEncoding> FileEncoding::OfSave(std::unique_ptr<GameSave> save, Store store)
{
	// A shared pointer because std::function wants a copyable callable.
	std::shared_ptr<const GameSave> owned(std::move(save));
	return std::make_unique<FileEncoding>([owned, store = std::move(store)] {
		std::vector<uint8_t> bytes = owned ? owned->ToBytes() : std::vector<uint8_t>();
		if (!bytes.empty() && store && !store(bytes))
			bytes.clear();
		return bytes;
	});
}

FileEncoding::~FileEncoding()
{
	if (worker.joinable())
		worker.join();
}

bool FileEncoding::Ready() const
{
	return ready.load(std::memory_order_acquire);
}

std::vector<uint8_t>& FileEncoding::Bytes()
{
	if (worker.joinable())
		worker.join();
	return bytes;
}

void PendingWrites::Add(std::unique_ptr<FileEncoding> encoding, Deliver deliver)
{
	queue.push_back({std::move(encoding), std::move(deliver)});
}

void PendingWrites::DeliverFront()
{
	// The entry leaves the queue before its callback runs, because a callback that calls Add may
	// reallocate the vector and would leave a reference into it dangling.
	Pending front = std::move(queue.front());
	queue.erase(queue.begin());
	front.deliver(front.encoding->Bytes());
}

void PendingWrites::Poll()
{
	while (!queue.empty() && queue.front().encoding->Ready())
		DeliverFront();
}

void PendingWrites::Finish()
{
	while (!queue.empty())
		DeliverFront();
}

size_t PendingWrites::Count() const
{
	return queue.size();
}
