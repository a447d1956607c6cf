// The text console, used before graphics is opened and after it is closed.
#pragma once

#include <string_view>

// 1-based column and row of the next positioned text.
void ConsoleGotoXY(int column, int row);
// Writes code page 866 text at the console's position, with or without a
// line break after it.
void ConsoleWrite(std::string_view text);
void ConsoleWriteLine(std::string_view text);
// Writes a UTF-8 line to standard error (a command line the program does
// not understand).
void ConsoleWriteError(std::string_view utf8);
