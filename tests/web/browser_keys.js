// The browser's key events for the words of the end-to-end key scripts: a
// key-script word, or the X key named after "=" in a scenario (the
// keypad's keys with NumLock off), as the DevTools protocol types them.
'use strict';

const named = (key, code, windowsVirtualKeyCode, location = 0) => ({key, code, windowsVirtualKeyCode, location});
const keypad = (key, code, windowsVirtualKeyCode) => named(key, code, windowsVirtualKeyCode, 3);

const kKeys = {
  Enter: named('Enter', 'Enter', 13), Esc: named('Escape', 'Escape', 27), Tab: named('Tab', 'Tab', 9),
  Backspace: named('Backspace', 'Backspace', 8),
  Space: {key: ' ', code: 'Space', windowsVirtualKeyCode: 32, text: ' ', unmodifiedText: ' '},
  Up: named('ArrowUp', 'ArrowUp', 38), Down: named('ArrowDown', 'ArrowDown', 40),
  Left: named('ArrowLeft', 'ArrowLeft', 37), Right: named('ArrowRight', 'ArrowRight', 39),
  PgUp: named('PageUp', 'PageUp', 33), PgDn: named('PageDown', 'PageDown', 34),
  Home: named('Home', 'Home', 36), End: named('End', 'End', 35),
  Ins: named('Insert', 'Insert', 45), Del: named('Delete', 'Delete', 46),
  KP_Up: keypad('ArrowUp', 'Numpad8', 38), KP_Down: keypad('ArrowDown', 'Numpad2', 40),
  KP_Left: keypad('ArrowLeft', 'Numpad4', 37), KP_Right: keypad('ArrowRight', 'Numpad6', 39),
  KP_Prior: keypad('PageUp', 'Numpad9', 33), KP_Next: keypad('PageDown', 'Numpad3', 34),
  KP_Home: keypad('Home', 'Numpad7', 36), KP_End: keypad('End', 'Numpad1', 35),
  KP_Insert: keypad('Insert', 'Numpad0', 45), KP_Delete: keypad('Delete', 'NumpadDecimal', 46),
};
for (let n = 1; n <= 12; n++) kKeys[`F${n}`] = named(`F${n}`, `F${n}`, 111 + n);

// A word of one character types it as text.
function browserKey(word) {
  if (kKeys[word]) return kKeys[word];
  if ([...word].length === 1) return {key: word, text: word, unmodifiedText: word};
  throw new Error(`no browser key for "${word}"`);
}

module.exports = {browserKey};
