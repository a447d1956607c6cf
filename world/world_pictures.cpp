/*
 * Draws the title and main-menu pictures on a headless canvas and saves the screen after each. The
 * sprites are then cut from the menu picture still on that screen, so it must be drawn last and
 * restored after every highlight.
 */
#include "world/world_pictures.h"

#include <string>

#include "platform/graphics/graphics.h"
#include "world/demo_pictures.h"
#include "world/headless_canvas.h"
#include "world/picture_writer.h"

namespace {
void WriteScreenPicture(const std::filesystem::path& file) {
  WriteHostFile(file.string(), EncodeScreenPicture(TheScreen()));
}

// Expects the main-menu picture on the screen and leaves it there.
std::vector<std::uint8_t> SpriteOverPicture(int item) {
  const Screen picture = TheScreen();
  // Items count from 1, the array from 0.
  const Rect& spot = HotSpots[item - 1];
  DrawHighlightedHotSpot(item);
  std::vector<std::uint8_t> block(ImageSize(spot.x1, spot.y1, spot.x2, spot.y2));
  GetImage(spot.x1, spot.y1, spot.x2, spot.y2, block);
  // Without this the highlight would stay and show in later sprites whose rectangles overlap it.
  TheScreen() = picture;
  return block;
}
}  // namespace

std::vector<std::uint8_t> HotSpotSprite(int item) {
  // Starts from a fresh canvas, so whatever was on the screen before is lost.
  OpenHeadlessCanvas();
  DrawMainMenuPicture();
  return SpriteOverPicture(item);
}

void WritePictureFiles(const std::filesystem::path& dir) {
  OpenHeadlessCanvas();
  DrawTitlePicture();
  WriteScreenPicture(dir / "TITLESCR");
  DrawMainMenuPicture();
  WriteScreenPicture(dir / "MainPic");
  for (int item = 1; item <= static_cast<int>(HotSpots.size()); ++item)
    WriteHostFile((dir / ("MainPic" + std::to_string(item))).string(), SpriteOverPicture(item));
}
