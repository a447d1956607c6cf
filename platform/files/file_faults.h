// Failures on purpose, for tests: the Nth write, sync, rename or read that
// the crash-safe commit makes (platform/files/file_commit.h) fails with the given
// errno, as a full disk, a read-only disk or a failing device would make it.
// The operations are counted from the last reset, so a test can first count
// the operations of a step and then fail each of them in turn.
#pragma once

enum class FileOperation { kWrite, kSync, kRename, kRead };

// From now on the nth (1-based) operation of the kind and every later one
// fail with errno `error`, as a disk that filled or broke stays so; an nth
// of 0 fails none. Every count starts again at 0.
void InjectFileFailure(FileOperation kind, int nth, int error);
// Given as the errno above, the process kills itself (SIGKILL) as the nth
// operation begins, as a kill or a power cut at that instant would end it.
inline constexpr int kKilledAtOperation = -1;
// No failure injected, every count 0.
void ResetFileFailures();
// How many operations of the kind were made since the last reset.
int FileOperationsMade(FileOperation kind);
