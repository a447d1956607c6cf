// Whether a frame's status board shows a month and a rating exactly as the
// main menu draws them.
#pragma once

#include "data/game_state.h"
#include "platform/graphics/graphics.h"
#include "platform/graphics/screen.h"
#include "shell/status_panel.h"

inline bool ShowsStatus(const Screen& frame, int monthIndex, double rating) {
  const Screen kept = TheScreen();
  const GraphicsState state = Gfx();
  const GameState game = gameState;
  TheScreen() = frame;
  SetDate(static_cast<std::uint8_t>(monthIndex));
  DrawDate(true);
  DrawRating(rating);
  bool same = true;
  for (int y = 0; y <= 102; ++y)
    for (int x = 0; x <= 206; ++x) same = same && frame.pixels[y * kScreenWidth + x] == TheScreen().pixels[y * kScreenWidth + x];
  TheScreen() = kept;
  Gfx() = state;
  gameState = game;
  return same;
}
