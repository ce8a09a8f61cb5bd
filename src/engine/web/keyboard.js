// The phone's on-screen keyboard for the game's text fields: a canvas cannot raise it, so while a field
// has the keyboard this hidden text box over the canvas holds the focus. It mirrors the field's text; each
// change (typing, word suggestions, deleting) goes to the game as the characters removed and added, Enter
// and Escape as keys. Its key presses are kept from the game window, which would otherwise take them twice.
// The box losing the focus (keyboard put away, a tap elsewhere) ends the editing.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  var box = document.createElement('input');
  box.id = 'keyboard';
  box.type = 'text';
  box.autocomplete = 'off';
  box.setAttribute('autocapitalize', 'off');
  box.setAttribute('autocorrect', 'off');
  box.spellcheck = false;
  box.setAttribute('enterkeyhint', 'done');
  box.setAttribute('aria-hidden', 'true');
  // Font 16px: phones zoom the page into smaller text boxes.
  box.style.cssText = 'position:fixed;left:0;top:0;width:1px;height:1px;padding:0;border:0;margin:0;' +
    'opacity:0;font-size:16px;caret-color:transparent;pointer-events:none;z-index:1';
  document.body.appendChild(box);

  var shown = [];      // the box's text as the game has it, in code points
  var closing = false; // the game itself closes the box

  Module.soulstairKeyboard = {
    open: function (text) {
      box.value = text;
      shown = Array.from(text);
      box.focus({ preventScroll: true });
    },
    close: function () {
      closing = true;
      box.blur();
      closing = false;
    }
  };

  box.addEventListener('input', function () {
    var now = Array.from(box.value);
    var same = 0;
    while (same < now.length && same < shown.length && now[same] === shown[same]) same++;
    for (var i = shown.length; i > same; i--) Module._soulstair_keyboard_key(8);
    for (var j = same; j < now.length; j++) Module._soulstair_keyboard_char(now[j].codePointAt(0));
    shown = now;
  });
  box.addEventListener('keydown', function (e) {
    e.stopPropagation();
    if (e.key === 'Enter' || e.key === 'Escape') {
      e.preventDefault();
      Module._soulstair_keyboard_key(e.key === 'Enter' ? 13 : 27);
    } else if (e.key === 'Backspace' && box.value === '') {
      // Nothing left in the box to delete: the key itself is all that arrives.
      Module._soulstair_keyboard_key(8);
    }
  });
  box.addEventListener('keypress', function (e) { e.stopPropagation(); });
  box.addEventListener('keyup', function (e) { e.stopPropagation(); });
  box.addEventListener('blur', function () {
    if (!closing) Module._soulstair_keyboard_closed();
  });
});
