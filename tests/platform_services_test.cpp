// Keyboard, pauses, console, heap and the ending of the process.
#include "platform/console.h"
#include "platform/keys/keyboard.h"
#include "platform/process.h"
#include "tests/headless_fixture.h"

// Checks the platform layer against a headless backend: each test sets up keys, drawing or heap,
// calls the services, then reads what the backend recorded. Scripted keys are handed out only when
// the program waits, so a test must queue them before ReadKey.
class PlatformServicesTest : public HeadlessTest {};

TEST_F(PlatformServicesTest, WaitingPresentsTheScreenDrawnSoFar) {
  SetFillSolid(4);
  Bar(0, 0, 9, 9);
  backend.ScriptExtended(scan::kUp);
  const int before = backend.framesPresented;
  // An extended key takes two reads: 0 first, then its scan code.
  EXPECT_EQ(ReadKey(), 0);
  EXPECT_EQ(backend.framesPresented, before + 1);
  EXPECT_EQ(backend.lastFrame.pixels[0], 4);
  EXPECT_TRUE(KeyPressed());  // the scan code is waiting
  EXPECT_EQ(ReadKey(), scan::kUp);
  Delay(10);  // nothing changed: no new frame
  EXPECT_EQ(backend.framesPresented, before + 1);
  EXPECT_EQ(backend.pauses, std::vector<int>{10});
}

TEST_F(PlatformServicesTest, ScriptedKeysArriveOnlyWhenTheProgramWaits) {
  backend.Script('a');
  EXPECT_FALSE(KeyPressed());
  // Typed-ahead keys are visible without waiting and are read before the scripted 'a'.
  backend.TypeAhead('b');
  EXPECT_TRUE(KeyPressed());
  EXPECT_EQ(ReadKey(), 'b');
  EXPECT_EQ(ReadKey(), 'a');
  EXPECT_THROW(ReadKey(), ScriptExhausted);
}

TEST_F(PlatformServicesTest, HeapIsFirstFitAndReleasedBlocksMerge) {
  HeapReset(1000);
  auto a = HeapAlloc(300), b = HeapAlloc(300), c = HeapAlloc(300);
  EXPECT_EQ(MaxAvail(), 100u);
  EXPECT_EQ(HeapAlloc(101).data(), nullptr);
  HeapFree(a);
  // c merges with the 100 free bytes behind it into 400; b still separates that from a's 300, so
  // 700 are free in two gaps.
  HeapFree(c);
  EXPECT_EQ(MaxAvail(), 400u);
  EXPECT_EQ(MemAvail(), 700u);
  EXPECT_EQ(HeapAlloc(200).data(), a.data());  // the first gap that fits
  HeapFree({a.data(), 200});
  HeapFree(b);
  EXPECT_EQ(MaxAvail(), 1000u);
}

TEST_F(PlatformServicesTest, ConsolePositionsTextOnATerminalOrPutsItOnLines) {
  CloseGraph();
  ConsoleGotoXY(34, 12);
  ConsoleWrite("\x84\xAE");  // До
  ConsoleGotoXY(10, 23);
  ConsoleWrite("x");
  EXPECT_EQ(backend.output, "До\nx");
  backend.output.clear();
  // On a terminal the move becomes an escape sequence, row before column, after one screen clear.
  backend.terminal = true;
  ConsoleGotoXY(41, 24);
  ConsoleWrite("y");
  EXPECT_EQ(backend.output, "\x1b[2J\x1b[24;41Hy");
}

TEST_F(PlatformServicesTest, RunErrorClosesTheDisplayAndEndsWithItsNumber) {
  EXPECT_TRUE(backend.displayOpen);
  // Run returns the ending's number, so the backend can still be checked.
  EXPECT_EQ(Run([] { RunError(dos_error::kReadPastEnd, "PRS1\\Faza.dat"); }), 100);
  EXPECT_FALSE(backend.displayOpen);
  EXPECT_EQ(backend.errors, "Runtime error 100: PRS1\\Faza.dat: read past the end of the file\n");
}
