/*
 * Ends the process through the backend in use, either at once or after reporting a failed file
 * operation, whose error code also becomes the exit code.
 */
#include "platform/process.h"

#include <cstdlib>
#include <string>

#include "platform/backend.h"
#include "platform/cp866.h"
#include "platform/graphics/graphics.h"

namespace {
// A code without a case of its own still gets a general reason, so the message is complete for any
// number.
const char* Reason(int code) {
  switch (code) {
    case dos_error::kFileNotFound: return "file not found";
    case dos_error::kPathNotFound: return "path not found";
    case dos_error::kAccessDenied: return "access denied";
    case dos_error::kReadPastEnd: return "read past the end of the file";
    case dos_error::kWriteFailed: return "write failed";
    case dos_error::kFileNotOpen: return "file not open";
    default: return "input/output error";
  }
}
}  // namespace

void Halt(int code) {
  TheBackend().Exit(code);
  std::abort();  // a backend's Exit never returns
}

void RunError(int code, std::string_view fileName) {
  // Done here because Halt does not close the graphics itself.
  CloseGraph();
  TheBackend().WriteError("Runtime error " + std::to_string(code) + ": " + Cp866ToUtf8(fileName) +
                          ": " + Reason(code) + "\n");
  Halt(code);
}
