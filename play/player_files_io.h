// A player's files and the registry as whole byte strings, read from the
// world and committed back to it all or nothing.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/game_step.h"
#include "platform/files/files.h"

// The whole file; empty when there is none or it cannot be read. Nothing
// for a file longer than a mebibyte (no file of a game is near that long),
// which is never read whole, so never rewritten either.
std::optional<Bytes> ReadWholeFile(std::string_view name);

// The files of the player in dir ("PRS1\"); nothing when one of them is
// longer than a mebibyte.
std::optional<PlayerFiles> ReadPlayerFiles(std::string_view dir);

// The files of the step that differ from those before it in the player
// directory dir, the files it keeps, and the registry's new bytes, in one
// commit. A file the step leaves as it was is not written.
CommitResult CommitStep(const HeldLock& world, std::string_view dir, const PlayerFiles& before, const GameStep& step,
                        const Bytes& registry);
