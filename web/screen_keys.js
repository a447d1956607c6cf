// The keys to tap on a touch device (or with "?keys"): below the picture,
// the keys of the screen showing now, as the program offers them
// (platform/keys/keyboard.h's screen_keys): always the arrows, Enter and Esc;
// Space, Ins, Del, F9 or the pages where the screen's hints name them; the
// digits, the decimal point and Backspace in a number field; and in a
// name's field the device's own keyboard for the letters. A tapped key is
// the browser's key event the window's keyboard would make, so the
// program reads it as any key.
'use strict';

const ScreenKeys = (() => {
  const kSpace = 1, kInsert = 2, kDelete = 4, kF9 = 8, kPages = 16, kNumber = 32, kText = 64;
  const key = (label, code, keyName = code) => ({label, code, key: keyName});
  const digits = [...'1234567890.'].map(d => key(d, d === '.' ? 'Period' : `Digit${d}`, d));
  // Each group of keys with the offer that shows it; 0: always.
  const kGroups = [
    [0, [key('←', 'ArrowLeft'), key('↑', 'ArrowUp'), key('↓', 'ArrowDown'), key('→', 'ArrowRight')]],
    [kPages, [key('PgUp', 'PageUp'), key('PgDn', 'PageDown')]],
    [kSpace, [key('Пробел', 'Space', ' ')]],
    [kInsert, [key('Ins', 'Insert')]],
    [kDelete, [key('Del', 'Delete')]],
    [kF9, [key('F9', 'F9')]],
    [kNumber, digits],
    [kNumber | kText, [key('⌫', 'Backspace')]],
    [0, [key('Esc', 'Escape'), key('◄┘', 'Enter')]],
  ];

  function press(code, keyName) {
    for (const type of ['keydown', 'keyup'])
      document.dispatchEvent(new KeyboardEvent(type, {code, key: keyName, bubbles: true, cancelable: true}));
  }

  // Letters typed on the device's keyboard into the hidden field: a
  // keyboard that names its keys reaches the program by their key events
  // (the field keeps nothing); one that only gives text, by that text.
  function letters(field) {
    field.addEventListener('input', () => {
      for (const ch of field.value) press('', ch);
      field.value = '';
    });
  }

  // panel: where the keys go; field: the hidden text field; onChange: after
  // the keys changed (the picture's room with them).
  function install(panel, field, onChange) {
    let offered = -1;
    letters(field);
    const letterButton = document.createElement('button');
    letterButton.type = 'button';
    letterButton.textContent = 'Буквы';
    letterButton.addEventListener('click', () => field.focus());
    return keys => {
      if (keys === offered) return;
      offered = keys;
      panel.replaceChildren();
      for (const [offer, group] of kGroups) {
        if (offer !== 0 && (keys & offer) === 0) continue;
        for (const {label, code, key: keyName} of group) {
          const button = document.createElement('button');
          button.type = 'button';
          button.textContent = label;
          button.dataset.code = code;
          // The button takes no focus: the field keeps the device's keyboard open.
          button.addEventListener('mousedown', event => event.preventDefault());
          button.addEventListener('click', () => press(code, keyName));
          panel.append(button);
        }
      }
      if (keys & kText) {
        panel.append(letterButton);
        field.focus();
      } else {
        field.blur();
      }
      onChange();
    };
  }

  return {install};
})();

