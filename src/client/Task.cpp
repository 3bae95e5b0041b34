/*
 * Runs DoWork on a pthread and carries its progress, status, error and result to a listener on the
 * thread that calls Poll. The setters and ThreadEntry write the worker's values under the mutex;
 * Poll copies them, compares them with those last reported and announces the differences. Start
 * comes first, then repeated Poll calls until done is set.
 */
#include "client/Task.h"

Task::~Task()
{
	Wait();
}

void Task::Wait()
{
	if (threadRunning)
	{
		// A pthread may be joined only once, so the flag lets Poll and the destructor both call
		// Wait.
		pthread_join(thread, nullptr);
		threadRunning = false;
	}
}

void Task::AddTaskListener(TaskListener* newListener)
{
	listener = newListener;
	ReportProgress();
	ReportStatus();
}

int Task::Start()
{
	{
		std::lock_guard<std::mutex> lock(mutex);
		// Cleared before the thread exists, or Poll could take the end of an earlier run for this
		// one's.
		workerDone = false;
	}
	done = false;
	progress = 0;
	status.clear();
	BeforeWork();
	const int result = pthread_create(&thread, nullptr, ThreadEntry, this);
	threadRunning = result == 0;
	return result;
}

void* Task::ThreadEntry(void* arg)
{
	auto* task = static_cast<Task*>(arg);
	const bool ok = task->DoWork();
	// One hold, so the main thread sees the end and its result together.
	std::lock_guard<std::mutex> lock(task->mutex);
	task->workerSuccess = ok;
	task->workerDone = true;
	return nullptr;
}

void Task::Poll()
{
	if (done)
		return;
	int newProgress;
	bool newDone, newSuccess;
	std::string newStatus, newError;
	{
		// Copies only: no listener code runs while the worker may wait on the lock.
		std::lock_guard<std::mutex> lock(mutex);
		newProgress = workerProgress;
		newDone = workerDone;
		newSuccess = workerSuccess;
		newStatus = workerStatus;
		newError = workerError;
	}
	// Stored ahead of the reports, so NotifyDone already finds the final result.
	success = newSuccess;
	if (newProgress != progress)
	{
		progress = newProgress;
		ReportProgress();
	}
	if (newError != error)
	{
		error = newError;
		ReportError();
	}
	if (newStatus != status)
	{
		status = newStatus;
		ReportStatus();
	}
	if (newDone != done)
	{
		done = newDone;
		// Joined first, so AfterWork can use what DoWork wrote without a lock.
		Wait();
		AfterWork();
		ReportDone();
	}
}

bool Task::DoWork()
{
	SetStatus("Fake progress");
	for (int i = 0; i < 100; ++i)
		SetProgress(i);
	return true;
}

void Task::SetProgress(int newProgress)
{
	std::lock_guard<std::mutex> lock(mutex);
	workerProgress = newProgress;
}

void Task::SetError(std::string newError)
{
	std::lock_guard<std::mutex> lock(mutex);
	workerError = std::move(newError);
}

void Task::SetStatus(std::string newStatus)
{
	std::lock_guard<std::mutex> lock(mutex);
	workerStatus = std::move(newStatus);
}

void Task::ReportProgress()
{
	if (listener)
		listener->NotifyProgress(this);
}

void Task::ReportError()
{
	if (listener)
		listener->NotifyError(this);
}

void Task::ReportStatus()
{
	if (listener)
		listener->NotifyStatus(this);
}

void Task::ReportDone()
{
	if (listener)
		listener->NotifyDone(this);
}
