// The demo world in a test's directory, for play mode; the play session and
// the injected failures are put back after each test.
#pragma once

#include "play/play_session.h"
#include "platform/file_faults.h"
#include "tests/expected_step.h"
#include "tests/headless_fixture.h"
#include "tools/lib/world_writer.h"

class PlayWorldTest : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    WriteWorld(dir);
    start = ReadTree(dir);
  }
  void TearDown() override {
    playSession = PlaySession{};
    ResetFileFailures();
    HeadlessTest::TearDown();
  }

  FileTree start;  // the demo world as written
};
