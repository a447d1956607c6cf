// The backend of the real program: a window through SDL, the keyboard of
// that window, and the process's own console.
#pragma once

#include <memory>

#include "platform/backend.h"

std::unique_ptr<Backend> MakeSdlBackend();
