// The demo world in a test's directory, for play mode; the play session and
// the injected failures are put back after each test.
#pragma once

#include "platform/files/file_faults.h"
#include "play/play_session.h"
#include "shell/program.h"
#include "tests/expected_step.h"
#include "tests/headless_fixture.h"
#include "tools/lib/key_script.h"
#include "tools/lib/scripted_run.h"
#include "world/world_writer.h"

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

  // The program under the key script, in play mode unless `options` say.
  ScriptedRun Play(const std::string& keys, const ProgramOptions& options = {.play = true}) {
    ScriptedRun run = RunScripted(ParseKeyScript(keys), [&] { RunProgramWith(options); });
    playSession = PlaySession{};
    return run;
  }

  FileTree start;  // the demo world as written
};
