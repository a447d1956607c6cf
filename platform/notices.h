// Words for the player that no screen of the game asks for: a picture
// saved by PrintScreen, the world made on the first start. The console has
// them already; a game that can also show them on its screen (play mode)
// says how, and ReadKey shows each one waiting before it waits for a key.
//
// What callers guarantee: the shower draws and waits as the game's own
// boxes do, and leaves the screen and the graphics state as it found them.
#pragma once

#include <string>
#include <string_view>

// text: code page 866, lines separated by '\n'.
using NoticeShower = void (*)(std::string_view text);

// From now on notices are kept for the shower; nullptr drops them again.
// UseBackend (platform/backend.h) starts without one.
void SetNoticeShower(NoticeShower shower);

// Kept only while a shower is set.
void PostNotice(std::string text);
bool NoticeWaiting();

// Shows the notices waiting, oldest first (ReadKey's part).
void ShowWaitingNotices();
