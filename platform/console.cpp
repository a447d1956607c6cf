#include "platform/console.h"

#include <string>

#include "platform/backend.h"
#include "platform/cp866.h"

namespace {
// On a terminal the first positioned text clears the screen, as the text
// mode that graphics returns to is a clear screen. Elsewhere (a pipe, a
// file) each positioned text goes on a line of its own.
bool gCleared = false;
bool gAtLineStart = true;

void Emit(std::string_view utf8) {
  if (utf8.empty()) return;
  TheBackend().WriteOutput(utf8);
  gAtLineStart = utf8.back() == '\n';
}
}  // namespace

void ConsoleGotoXY(int column, int row) {
  Backend& backend = TheBackend();
  if (backend.OutputIsTerminal()) {
    if (!gCleared) Emit("\x1b[2J");
    gCleared = true;
    Emit("\x1b[" + std::to_string(row) + ";" + std::to_string(column) + "H");
  } else if (!gAtLineStart) {
    Emit("\n");
  }
}

void ConsoleWrite(std::string_view text) { Emit(Cp866ToUtf8(text)); }

void ConsoleWriteLine(std::string_view text) { Emit(Cp866ToUtf8(text) + "\n"); }
