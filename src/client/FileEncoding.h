#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

class GameSave;

// The bytes of one file made on a thread of its own: compressing a full world takes
// a third of a second, which the frame loop should not wait for. Made and polled on
// the main thread; the worker touches nothing but what its encoder captured.
class FileEncoding
{
public:
	using Encoder = std::function<std::vector<uint8_t>()>;

	// Starts the worker on the encoder, which owns everything it reads.
	explicit FileEncoding(Encoder encoder);
	// Stores finished bytes on the worker (writes a file); false when it failed.
	using Store = std::function<bool(const std::vector<uint8_t>& bytes)>;

	// The save's own "OPS1" bytes, the same as its ToBytes; the encoding owns the save.
	// With a store, the worker also hands the bytes to it, so not even the file write
	// waits on the main thread; the bytes are empty when either step failed.
	static std::unique_ptr<FileEncoding> OfSave(std::unique_ptr<GameSave> save, Store store = nullptr);
	FileEncoding(const FileEncoding&) = delete;
	FileEncoding& operator=(const FileEncoding&) = delete;
	// Waits for the worker: it never outlives what it writes into.
	~FileEncoding();

	// True once the bytes are in; never blocks.
	bool Ready() const;
	// Waits for the worker, then the bytes (empty when the encoder failed), which the
	// caller may take.
	std::vector<uint8_t>& Bytes();

private:
	std::vector<uint8_t> bytes;     // written by the worker before ready is set
	std::atomic<bool> ready{false}; // the worker has finished with bytes
	std::thread worker;             // joined by Bytes or the destructor
};

// Files whose bytes are being made, written in the order they were asked for once
// each one's bytes are in. Main thread only.
class PendingWrites
{
public:
	// Called on the main thread with the finished bytes (empty: the encoder failed).
	using Deliver = std::function<void(std::vector<uint8_t>& bytes)>;

	void Add(std::unique_ptr<FileEncoding> encoding, Deliver deliver);
	// Delivers the finished encodings at the front, stopping at the first still busy
	// so that deliveries keep the order of the requests.
	void Poll();
	// Waits for every encoding and delivers it: nothing asked for is lost at the end.
	void Finish();
	// Encodings not yet delivered.
	size_t Count() const;

private:
	struct Pending
	{
		std::unique_ptr<FileEncoding> encoding;
		Deliver deliver;
	};
	std::vector<Pending> queue; // oldest first
	// Delivers and drops the oldest; the delivery may add more.
	void DeliverFront();
};
