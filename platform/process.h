// Ending the process.
#pragma once

#include <string_view>

#include "platform/files/dos_errors.h"

// Ends the program at once with the exit code; nothing is closed first.
[[noreturn]] void Halt(int code);

// A failing file operation whose result the program does not test: the
// display closes, "Runtime error N: <name>: <reason>" goes to standard
// error and the exit code is N. The name is code page 866, as the program
// wrote it.
[[noreturn]] void RunError(int code, std::string_view fileName);
