// A small world for the main menu: a black "MainPic", and for each hot spot
// i a sprite filled with colour i, so the highlighted item can be read off
// the screen.
#pragma once

#include <string>
#include <vector>

#include "shell/main_menu.h"
#include "tests/headless_fixture.h"

class MenuWorldTest : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    WriteFile("egavga.bgi", {'B', 'G', 'I'});
    WriteFile("MainPic", std::vector<std::uint8_t>(112000, 0));
    for (int i = 1; i <= kMenuItems; ++i) WriteFile("MainPic" + std::to_string(i), Sprite(i, i));
    ClearDevice();
  }

  static std::vector<std::uint8_t> Sprite(int item, int colour) {
    const Rect& r = HotSpots[static_cast<std::size_t>(item - 1)];
    SetFillSolid(static_cast<std::uint8_t>(colour));
    Bar(r.x1, r.y1, r.x2, r.y2);
    std::vector<std::uint8_t> block(ImageSize(r.x1, r.y1, r.x2, r.y2));
    GetImage(r.x1, r.y1, r.x2, r.y2, block);
    return block;
  }

  // The items whose sprite shows on the frame.
  static std::vector<int> Highlighted(const Screen& frame) {
    std::vector<int> items;
    for (int i = 1; i <= kMenuItems; ++i) {
      const Rect& r = HotSpots[static_cast<std::size_t>(i - 1)];
      if (frame.pixels[((r.y1 + r.y2) / 2) * kScreenWidth + (r.x1 + r.x2) / 2] == i) items.push_back(i);
    }
    return items;
  }
};
