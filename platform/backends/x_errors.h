// The X errors of taking SDL's window down, kept from ending the process.
// SDL 2.26 sends a wake-up message to the window, on a second connection to
// the X server, when an event comes while it waits for one: the key that
// leaves the program sends one. On a busy machine the server can handle the
// window's destruction before that message; the message's BadWindow error
// then comes back as SDL closes the second connection, and Xlib's default
// handler ends the process with exit code 1 before the goodbye.
#pragma once

// Makes the process's X error handler one that passes every error on to
// the handler it replaces, but ignores them while the window is taken down.
// Called before SDL opens its X connections: SDL's own handler passes errors
// on to the one it found, and puts that one back before it closes them, so
// a handler set later would be gone when the error comes.
void InterceptXErrors();
// From now on until RestoreXErrors, X errors are ignored.
void IgnoreXErrors();
// The handler before InterceptXErrors again, once SDL has closed its
// connections.
void RestoreXErrors();
