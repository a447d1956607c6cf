// The two ways a step of play mode is cut off, each checked against the
// world before and after it: every write, sync and rename failing in turn
// (through the platform's injected failures), and a real process killed
// at random instants. Afterwards the next start, which finishes or undoes
// an interrupted commit, must find the world as before or as after.
#pragma once

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <random>
#include <thread>

#include "platform/files/file_commit.h"
#include "platform/files/file_faults.h"
#include "tests/world_tree.h"

// The world as the next start finds it.
inline FileTree RecoveredTree(const std::filesystem::path& dir) {
  ResetFileFailures();
  HeldLock world;
  EXPECT_EQ(BeginWorldChange(world), CommitResult::kDone);
  return ReadTree(dir);
}

// Calls each(kind, nth) for every write, sync and rename of the kinds a
// step just made, counted since the last reset.
inline void ForEveryOperationMade(const std::function<void(FileOperation, int)>& each) {
  const FileOperation kinds[] = {FileOperation::kWrite, FileOperation::kSync, FileOperation::kRename};
  int made[3];
  for (const FileOperation kind : kinds) made[static_cast<int>(kind)] = FileOperationsMade(kind);
  for (const FileOperation kind : kinds)
    for (int nth = 1; nth <= made[static_cast<int>(kind)]; ++nth) {
      SCOPED_TRACE("operation kind " + std::to_string(static_cast<int>(kind)) + ", number " + std::to_string(nth));
      each(kind, nth);
    }
}

// step reports whether it succeeded. With the nth operation of each kind
// and all after it failing: success only with the world as after, the
// world as before unless the commit was made, and as before or after once
// recovered.
inline void ExpectEveryFailureLeavesBeforeOrAfter(const std::filesystem::path& dir, const FileTree& before,
                                                  const FileTree& after, const std::function<bool()>& step) {
  WriteTree(dir, before);
  ResetFileFailures();
  ASSERT_TRUE(step());
  ASSERT_EQ(ReadTree(dir), after);
  int committedThenFailed = 0;
  ForEveryOperationMade([&](FileOperation kind, int nth) {
    WriteTree(dir, before);
    InjectFileFailure(kind, nth, EIO);
    const bool done = step();
    const FileTree now = ReadTree(dir);
    const bool committed = now.contains(kJournalName);
    if (done) {
      EXPECT_TRUE(now == after);
    } else if (!committed) {
      EXPECT_TRUE(now == before);
    }
    committedThenFailed += committed;
    EXPECT_TRUE(RecoveredTree(dir) == (done || committed ? after : before));
  });
  EXPECT_GT(committedThenFailed, 0);  // failures after the commit were among them
  ResetFileFailures();
}

// step runs in a child process killed as each of its writes, syncs and
// renames begins, one after the other, and then after a random time of up
// to twice the step's own length, at least `kills` times.
inline void ExpectKillsLeaveBeforeOrAfter(const std::filesystem::path& dir, const FileTree& before,
                                          const FileTree& after, const std::function<void()>& step, int kills) {
  WriteTree(dir, before);
  ResetFileFailures();
  const auto start = std::chrono::steady_clock::now();
  step();
  const auto length = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start);
  ASSERT_EQ(ReadTree(dir), after);
  int killedAtOperations = 0;
  ForEveryOperationMade([&](FileOperation kind, int nth) {
    WriteTree(dir, before);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      InjectFileFailure(kind, nth, kKilledAtOperation);
      step();
      _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    killedAtOperations += WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    const FileTree now = RecoveredTree(dir);
    EXPECT_TRUE(now == before || now == after);
  });
  EXPECT_GT(killedAtOperations, 0);
  ::testing::Test::RecordProperty("killedAtOperations", killedAtOperations);
  std::mt19937 random(20261221);
  std::uniform_int_distribution<long> instant(0, std::max<long>(2 * length.count(), 200));
  int asBefore = 0, asAfter = 0, cutOff = 0;
  for (int i = 0; i < kills; ++i) {
    WriteTree(dir, before);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      step();
      _exit(0);
    }
    std::this_thread::sleep_for(std::chrono::microseconds(instant(random)));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    const FileTree left = ReadTree(dir);
    cutOff += left != before && left != after;
    const FileTree now = RecoveredTree(dir);
    ASSERT_TRUE(now == before || now == after) << "kill " << i;
    (now == before ? asBefore : asAfter)++;
  }
  // How the instants fell, for the record: none of it is a condition.
  ::testing::Test::RecordProperty("killedBefore", asBefore);
  ::testing::Test::RecordProperty("killedAfter", asAfter);
  ::testing::Test::RecordProperty("killedInTheMiddle", cutOff);
}
