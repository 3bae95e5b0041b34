/*
 * Checks how a Task passes progress, status, error and result from its worker thread to a
 * listener. The work only records values; Poll, called from the test's thread, notifies the
 * listener of what changed and, once the work is over, finishes the task and reports done. Gates
 * hold the worker at known points so that a poll sees a fixed state.
 */
#include "TaskTestUtil.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace
{
using Log = std::vector<std::string>;

// Polls until the task reports its end (the worker has no other way to say so).
void PollToEnd(Task& task)
{
	// Gives up after 5000 polls, about five seconds or more. The ASSERT leaves just this helper,
	// so the test that called it goes on.
	for (int i = 0; i < 5000 && !task.GetDone(); ++i)
	{
		task.Poll();
		std::this_thread::sleep_for(std::chrono::milliseconds(1));
	}
	ASSERT_TRUE(task.GetDone());
}

TEST(Task, ListenerStartsFromTheCurrentValues)
{
	ScriptTask task([](ScriptTask&) { return true; });
	LogListener l;
	task.AddTaskListener(&l);
	EXPECT_EQ(l.log, (Log{"progress 0", "status "}));
}

TEST(Task, ChangesBetweenTwoPollsGiveOneNotificationEach)
{
	Gate reached, release, reachedAgain, finish;
	ScriptTask task([&](ScriptTask& t) {
		t.Progress(10);
		t.Progress(20);
		t.Progress(30);
		t.Status("a");
		reached.Open();
		release.Wait();
		t.Status("a"); // the same text again: nothing to tell
		t.Progress(30);
		reachedAgain.Open();
		finish.Wait();
		return true;
	});
	LogListener l;
	task.AddTaskListener(&l);
	// Drops the two calls made on registration.
	l.log.clear();
	ASSERT_EQ(task.Start(), 0);
	reached.Wait();
	task.Poll();
	EXPECT_EQ(l.log, (Log{"progress 30", "status a"}));
	release.Open();
	reachedAgain.Wait();
	task.Poll();
	EXPECT_EQ(l.log, (Log{"progress 30", "status a"}));
	finish.Open();
	PollToEnd(task);
	EXPECT_EQ(l.log, (Log{"progress 30", "status a", "done ok"}));
}

TEST(Task, WorkDoneBeforeTheFirstPollIsReportedInOrderInOneCall)
{
	ScriptTask task([](ScriptTask& t) {
		t.Status("saving");
		t.Error("disk full");
		t.Progress(50);
		return false;
	});
	LogListener l;
	task.AddTaskListener(&l);
	l.log.clear();
	ASSERT_EQ(task.Start(), 0);
	// Joining first lets one Poll see both the changes and the end. The listener is called in the
	// order progress, error, status, done, not in the order the work made the changes.
	task.Join();
	task.Poll();
	EXPECT_EQ(l.log, (Log{"progress 50", "error disk full", "status saving", "done failed"}));
	EXPECT_TRUE(task.afterWork);
	EXPECT_TRUE(task.GetDone());
	EXPECT_FALSE(task.GetSuccess());

	task.Poll(); // after the end nothing more happens
	EXPECT_EQ(l.log.size(), 4u);
	EXPECT_TRUE(task.GetDone());
}

TEST(Task, WithoutAListenerTheEndIsStillJoinedAndFinished)
{
	ScriptTask task([](ScriptTask& t) {
		t.Progress(100);
		return true;
	});
	ASSERT_EQ(task.Start(), 0);
	PollToEnd(task);
	EXPECT_TRUE(task.afterWork);
	EXPECT_TRUE(task.GetSuccess());
	EXPECT_EQ(task.GetProgress(), 100);
}

TEST(Task, DefaultWorkCountsToNinetyNine)
{
	Task task;
	LogListener l;
	task.AddTaskListener(&l);
	ASSERT_EQ(task.Start(), 0);
	PollToEnd(task);
	EXPECT_EQ(task.GetStatus(), "Fake progress");
	EXPECT_EQ(task.GetProgress(), 99);
	EXPECT_TRUE(task.GetSuccess());
	EXPECT_EQ(l.log.back(), "done ok");
}

TEST(Task, DestroyingARunningTaskWaitsForItsWork)
{
	Gate started;
	std::atomic<bool> workEnded{false};
	bool destroyed = false;
	auto* task = new ScriptTask([&](ScriptTask&) {
		started.Open();
		// The pause makes it likely that delete starts while the work still runs. The work refers
		// to locals of this test, so a destructor that did not wait could leave it with dangling
		// references.
		std::this_thread::sleep_for(std::chrono::milliseconds(50));
		workEnded = true;
		return true;
	});
	task->destroyed = &destroyed;
	ASSERT_EQ(task->Start(), 0);
	started.Wait();
	delete task;
	EXPECT_TRUE(workEnded);
	EXPECT_TRUE(destroyed);
}

TEST(Task, AnUnstartedTaskIsDestroyedAtOnce)
{
	bool destroyed = false;
	auto* task = new ScriptTask([](ScriptTask&) { return true; });
	task->destroyed = &destroyed;
	delete task;
	EXPECT_TRUE(destroyed);
}
}
