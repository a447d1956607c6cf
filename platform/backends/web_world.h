// The world of the web page: a directory of the in-memory file system kept
// in the browser's storage (IndexedDB), so that closing the page loses
// nothing the desktop program would keep. A page opened for the first time
// starts from the demo world of its data file. The world a load replaced
// is kept beside it (kWebPreviousDirectory), for the page to bring back.
#pragma once

// Loads the kept world, or the demo world the first time, into
// kWebWorldDirectory and makes it the current directory. Without the
// browser's storage (refused, or a private window) the world lives in
// memory for as long as the page.
void OpenWebWorld();
// Writes the world's files into the browser's storage now.
void KeepWebWorld();
