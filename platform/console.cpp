/*
 * Passes console text to the backend as UTF-8 and tracks whether the output stands at the start of
 * a line, so that positioning can become a line break when the output is not a terminal.
 */
#include "platform/console.h"

#include <string>

#include "platform/backend.h"
#include "platform/cp866.h"
#include "platform/internal.h"

namespace {
void Emit(std::string_view utf8) {
  // Empty text has no last character to look at and leaves the line state as it was.
  if (utf8.empty()) return;
  TheBackend().WriteOutput(utf8);
  TheConsole().atLineStart = utf8.back() == '\n';
}
}  // namespace

void ConsoleGotoXY(int column, int row) {
  Backend& backend = TheBackend();
  if (backend.OutputIsTerminal()) {
    // The text mode that graphics returns to is a clear screen.
    if (!TheConsole().cleared) Emit("\x1b[2J");
    TheConsole().cleared = true;
    // The escape sequence takes the row first: column 5, row 2 is sent as 2;5.
    Emit("\x1b[" + std::to_string(row) + ";" + std::to_string(column) + "H");
  } else if (!TheConsole().atLineStart) {
    // Several positionings in a row give one line break, not blank lines.
    Emit("\n");
  }
}

void ConsoleWrite(std::string_view text) { Emit(Cp866ToUtf8(text)); }

void ConsoleWriteLine(std::string_view text) { Emit(Cp866ToUtf8(text) + "\n"); }

void ConsoleWriteError(std::string_view utf8) { TheBackend().WriteError(utf8); }
