// Ending the process.
#pragma once

#include <string_view>

// Ends the program at once with the exit code; nothing is closed first.
[[noreturn]] void Halt(int code);

// DOS-era run-time error numbers.
namespace run_error {
inline constexpr int kFileNotFound = 2;
inline constexpr int kPathNotFound = 3;
inline constexpr int kAccessDenied = 5;
inline constexpr int kReadPastEnd = 100;
inline constexpr int kWriteFailed = 101;
inline constexpr int kFileNotOpen = 103;
}  // namespace run_error

// A failing file operation whose result the program does not test: the
// display closes, "Runtime error N: <name>: <reason>" goes to standard
// error and the exit code is N. The name is code page 866, as the program
// wrote it.
[[noreturn]] void RunError(int code, std::string_view fileName);
