#pragma once

#include <mutex>
#include <pthread.h>
#include <string>

class Task;

// Told on the main thread, by Task::Poll, about each change of a task's state.
class TaskListener
{
public:
	virtual void NotifyDone(Task* task) {}
	virtual void NotifyError(Task* task) {}
	virtual void NotifyProgress(Task* task) {}
	virtual void NotifyStatus(Task* task) {}
	virtual ~TaskListener() = default;
};

// One piece of work on a thread of its own. The worker writes progress, status
// and error through the setters into a locked copy; the main thread's Poll (once
// a frame) takes that copy and tells the listener about every value that
// changed, always in the order progress, error, status, done.
class Task
{
	// Main-thread copies: what the listener has been told.
	int progress = 0;     // 0-100 by convention; negative when the work cannot measure itself
	bool done = false;    // the end was seen and the thread joined
	bool success = false; // DoWork's result; meaningful once done
	std::string status;
	std::string error;

	// Worker-side values, guarded by mutex.
	int workerProgress = 0;
	bool workerDone = false;
	bool workerSuccess = false;
	std::string workerStatus;
	std::string workerError;

	TaskListener* listener = nullptr; // not owned; may be null
	pthread_t thread{};
	bool threadRunning = false; // a thread was started and not yet joined
	std::mutex mutex;

	static void* ThreadEntry(void* task);

protected:
	virtual void BeforeWork() {} // main thread, in Start before the thread exists
	virtual void AfterWork() {}  // main thread, in Poll after the thread was joined
	virtual bool DoWork();       // worker thread; the result is the task's success

	virtual void SetProgress(int newProgress);
	virtual void SetError(std::string newError);
	virtual void SetStatus(std::string newStatus);

	// Main thread: tell the listener, when there is one.
	virtual void ReportProgress();
	virtual void ReportError();
	virtual void ReportStatus();
	virtual void ReportDone();

	// Blocks until the worker has returned. A subclass whose DoWork uses the
	// subclass's own members calls it first in its destructor, because by the
	// time the base destructor waits those members are gone.
	void Wait();

public:
	Task() = default;
	Task(const Task&) = delete;
	Task& operator=(const Task&) = delete;
	// Waits for a running worker to finish its DoWork.
	virtual ~Task();

	// Replaces any earlier listener and at once tells it the current progress and status.
	void AddTaskListener(TaskListener* newListener);
	// 0, or the thread library's error code when no thread could be made.
	int Start();
	// Main thread, once a frame: hands over the worker's changes.
	void Poll();

	int GetProgress() const { return progress; }
	std::string GetStatus() const { return status; }
	std::string GetError() const { return error; }
	bool GetDone() const { return done; }
	bool GetSuccess() const { return success; }
};
