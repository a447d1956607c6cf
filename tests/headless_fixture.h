// A fresh headless platform per test: graphics open on a cleared screen,
// the default 400 KiB heap, an empty temporary current directory.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <numeric>
#include <string>
#include <vector>

#include "platform/backends/headless_backend.h"
#include "platform/files/files.h"
#include "platform/graphics/graphics.h"
#include "platform/heap.h"

using Pixels = decltype(Screen::pixels);

// How many pixels two screens differ in.
inline int Differences(const Pixels& a, const Pixels& b) {
  return std::transform_reduce(a.begin(), a.end(), b.begin(), 0, std::plus<>(), std::not_equal_to<>());
}

// Every colour in stripes, so that whatever a drawing leaves behind shows.
inline Pixels StripedScreen() {
  Pixels p{};
  for (int y = 0; y < kScreenHeight; ++y)
    for (int x = 0; x < kScreenWidth; ++x) p[y * kScreenWidth + x] = static_cast<std::uint8_t>((x / 3 + y) % 16);
  return p;
}

class HeadlessTest : public ::testing::Test {
 protected:
  void SetUp() override {
    UseBackend(backend);
    HeapReset();
    std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::replace(name.begin(), name.end(), '/', '_');  // parametrised names hold slashes
    dir = std::filesystem::temp_directory_path() / ("macrogame-" + name + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    SetCurrentDirectory(dir.string());
    InitGraph();
  }
  void TearDown() override {
    SetCurrentDirectory(".");
    std::filesystem::remove_all(dir);
  }

  // Runs code of the system that may end the program; the exit code, or -1
  // when it returned.
  int Run(const std::function<void()>& program) {
    try {
      program();
    } catch (const ProgramExit& exit) {
      return exit.code;
    }
    return -1;
  }

  void WriteFile(const std::string& name, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(dir / name, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }

  static std::uint8_t Pixel(int x, int y) { return GetPixel(x, y); }

  // Paints the whole screen in one colour; the pixels painted.
  static Pixels PaintScreen(std::uint8_t colour) {
    SetFillSolid(colour);
    Bar(0, 0, kMaxX, kMaxY);
    return TheScreen().pixels;
  }

  // Pixels of the given colour inside the rectangle (inclusive).
  static int CountColour(int x1, int y1, int x2, int y2, std::uint8_t colour) {
    int n = 0;
    for (int y = y1; y <= y2; ++y)
      for (int x = x1; x <= x2; ++x) n += GetPixel(x, y) == colour;
    return n;
  }

  HeadlessBackend backend;
  std::filesystem::path dir;
};
