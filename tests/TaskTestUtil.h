#pragma once

#include "client/Task.h"

#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

// A door one thread waits at until another opens it.
class Gate
{
	std::mutex m;
	std::condition_variable cv;
	bool open = false;

public:
	void Open()
	{
		std::lock_guard<std::mutex> lock(m);
		open = true;
		cv.notify_all();
	}
	void Wait()
	{
		std::unique_lock<std::mutex> lock(m);
		cv.wait(lock, [this] { return open; });
	}
};

// A task whose work is a script run on the worker, with access to the setters.
class ScriptTask : public Task
{
public:
	std::function<bool(ScriptTask&)> work;
	bool* destroyed = nullptr;
	bool afterWork = false;

	explicit ScriptTask(std::function<bool(ScriptTask&)> work) : work(std::move(work)) {}
	~ScriptTask() override
	{
		Wait(); // the script belongs to this class
		if (destroyed)
			*destroyed = true;
	}
	void Progress(int p) { SetProgress(p); }
	void Status(std::string s) { SetStatus(std::move(s)); }
	void Error(std::string e) { SetError(std::move(e)); }
	void Join() { Wait(); }

protected:
	bool DoWork() override { return work(*this); }
	void AfterWork() override { afterWork = true; }
};

// Logs each notification with the value it reports.
struct LogListener : TaskListener
{
	std::vector<std::string> log;
	void NotifyDone(Task* t) override { log.push_back(std::string("done ") + (t->GetSuccess() ? "ok" : "failed")); }
	void NotifyError(Task* t) override { log.push_back("error " + t->GetError()); }
	void NotifyProgress(Task* t) override { log.push_back("progress " + std::to_string(t->GetProgress())); }
	void NotifyStatus(Task* t) override { log.push_back("status " + t->GetStatus()); }
};
