#include "tools/lib/scripted_run.h"

#include <exception>
#include <memory>

#include "platform/backends/headless_backend.h"

ScriptedRun RunScripted(const KeyScript& script, const std::function<void()>& program) {
  // The platform keeps using the backend after the run, until another one is
  // installed: it must outlive the run.
  static std::unique_ptr<HeadlessBackend> kept;
  kept = std::make_unique<HeadlessBackend>();
  HeadlessBackend& backend = *kept;
  ScriptedRun run;
  LoadKeyScript(script, backend);
  const auto typed = [&] { return script.keys.size() - backend.ScriptLeft(); };
  // A wait comes before the next key is handed over, so the shots due
  // after the keys typed so far see the screen the program waits on.
  backend.onWait = [&](const Screen& frame) {
    while (run.shots.size() < script.shots.size() && script.shots[run.shots.size()] == typed())
    {
      run.shots.push_back(frame);
      run.shotKeys.push_back(backend.keysOffered);
    }
  };
  try {
    run.exitCode = RunHeadless(backend, program);
  } catch (const ScriptExhausted&) {
    run.scriptRanOut = true;
  } catch (const std::exception& e) {
    run.failure = e.what();
  }
  run.lastFrame = backend.lastFrame;
  run.framesPresented = backend.framesPresented;
  run.keysTyped = typed();
  run.output = backend.output;
  run.errors = backend.errors;
  return run;
}
