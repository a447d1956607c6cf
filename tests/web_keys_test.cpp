#include "platform/keys/web_keys.h"

#include <gtest/gtest.h>

namespace {

struct BrowserKeyCase {
  BrowserKey press;
  KeyCodes codes;
};

// The browser names the physical key in code and what it types in key;
// the codes are the window's for the same key.
TEST(WebKeys, BrowserKeysGiveTheWindowsDosCodes) {
  const BrowserKeyCase cases[] = {
      {{.code = "Enter", .key = "Enter"}, {13}},
      {{.code = "NumpadEnter", .key = "Enter"}, {13}},
      {{.code = "Escape", .key = "Escape"}, {27}},
      {{.code = "Backspace", .key = "Backspace"}, {8}},
      {{.code = "ArrowUp", .key = "ArrowUp"}, {0, 72}},
      {{.code = "PageDown", .key = "PageDown"}, {0, 81}},
      {{.code = "Delete", .key = "Delete"}, {0, 83}},
      {{.code = "F9", .key = "F9"}, {0, 67}},
      {{.code = "F12", .key = "F12"}, {0, 134}},
      // Held modifiers change nothing for the keys that type no text.
      {{.code = "ArrowLeft", .key = "ArrowLeft", .ctrl = true}, {0, 75}},
      // The keypad with NumLock off: the key printed under the digit, none
      // under 5; with it on, the digit as text.
      {{.code = "Numpad8", .key = "ArrowUp"}, {0, 72}},
      {{.code = "Numpad3", .key = "PageDown"}, {0, 81}},
      {{.code = "NumpadDecimal", .key = "Delete"}, {0, 83}},
      {{.code = "Numpad5", .key = "Clear"}, {}},
      {{.code = "Numpad8", .key = "8"}, {'8'}},
      {{.code = "NumpadDecimal", .key = ","}, {','}},
      // Text in code page 866; none for a character it lacks, for a key's
      // name, or with Ctrl, Alt or Meta held.
      {{.code = "KeyA", .key = "a"}, {'a'}},
      {{.code = "Space", .key = " "}, {' '}},
      {{.code = "KeyZ", .key = "Я"}, {0x9F}},
      {{.code = "KeyE", .key = "€"}, {}},
      {{.code = "ShiftLeft", .key = "Shift"}, {}},
      {{.code = "KeyA", .key = "a", .ctrl = true}, {}},
      {{.code = "KeyA", .key = "a", .alt = true}, {}},
      {{.code = "KeyA", .key = "a", .meta = true}, {}},
  };
  for (const BrowserKeyCase& c : cases)
    EXPECT_EQ(BrowserKeyCodes(c.press), c.codes) << c.press.code << " " << c.press.key;
}

TEST(WebKeys, EveryPhysicalKeyHasItsOwnNonZeroNumber) {
  EXPECT_NE(BrowserKeyId(""), 0u);
  EXPECT_EQ(BrowserKeyId("ArrowDown"), BrowserKeyId("ArrowDown"));
  EXPECT_NE(BrowserKeyId("ArrowDown"), BrowserKeyId("Numpad2"));
  EXPECT_NE(BrowserKeyId("KeyA"), BrowserKeyId("KeyB"));
}

}  // namespace
