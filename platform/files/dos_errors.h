// DOS error numbers: the result codes of the file operations that report
// one, and the exit codes of the run-time errors of those that do not.
#pragma once

namespace dos_error {
inline constexpr int kNone = 0;
inline constexpr int kFileNotFound = 2;
inline constexpr int kPathNotFound = 3;
inline constexpr int kAccessDenied = 5;
inline constexpr int kNoMoreFiles = 18;
inline constexpr int kReadPastEnd = 100;
inline constexpr int kWriteFailed = 101;
inline constexpr int kFileNotOpen = 103;
}  // namespace dos_error
