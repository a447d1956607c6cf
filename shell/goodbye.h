#pragma once

// The text screen after graphics is closed.
void ShowGoodbye();
