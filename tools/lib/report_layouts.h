// The frames of the ten report tables: column boundaries X0 < ... < Xn
// (column 0 holds the years and months), band boundaries Y0 < ... < Yt
// (the header from Y0 to Yt-1, the month lines below), the inner vertical
// lines that start lower than Y0 and the extra horizontal lines that split
// header cells. The header records of "Headers.Rep" are laid out on them.
#pragma once

#include <array>
#include <cstdint>

inline constexpr int kReportLayouts = 10;

struct HeaderLine {  // a horizontal line at band boundary y from column boundary from to to
  std::uint8_t y = 0, from = 0, to = 0;
};

struct ReportLayout {
  std::uint8_t columnBoundaries = 0;  // n + 1
  std::array<std::int16_t, 13> x{};
  std::uint8_t bandBoundaries = 0;  // t + 1
  std::array<std::int16_t, 5> y{};
  std::array<std::uint8_t, 13> lineStart{};  // band boundary where inner line s starts; 0 = Y0
  std::uint8_t extraLines = 0;
  std::array<HeaderLine, 2> extra{};
};

inline constexpr std::array<ReportLayout, kReportLayouts> kReportFrames = {{
    {11, {5, 50, 112, 174, 236, 295, 365, 435, 503, 571, 635}, 3, {25, 70, 325}, {}, 0, {}},
    {8, {50, 110, 190, 270, 350, 430, 510, 590}, 3, {32, 73, 325}, {}, 0, {}},
    {10, {5, 55, 135, 205, 270, 335, 400, 480, 555, 635}, 3, {32, 73, 325}, {}, 0, {}},
    {7, {70, 140, 230, 310, 400, 480, 570}, 3, {32, 73, 325}, {}, 0, {}},
    {13,
     {2, 37, 97, 147, 204, 264, 316, 376, 434, 492, 549, 595, 637},
     5,
     {30, 41, 56, 75, 325},
     {0, 0, 1, 1, 1, 1, 0, 0, 0, 0, 0, 2},
     2,
     {{{1, 1, 6}, {2, 10, 12}}}},
    {13,
     {2, 37, 95, 143, 198, 258, 308, 364, 422, 480, 539, 592, 637},
     4,
     {30, 55, 73, 325},
     {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1},
     1,
     {{{1, 10, 12}}}},
    {9, {20, 65, 145, 219, 300, 380, 460, 540, 620}, 3, {32, 73, 325}, {}, 0, {}},
    {9, {15, 60, 145, 225, 305, 385, 465, 545, 625}, 4, {30, 41, 75, 325}, {0, 0, 1, 1, 1, 0, 1, 1}, 1, {{{1, 1, 8}}}},
    {8, {50, 110, 190, 270, 350, 430, 510, 590}, 3, {32, 73, 325}, {}, 0, {}},
    {11,
     {10, 55, 120, 180, 240, 300, 360, 425, 495, 570, 630},
     4,
     {30, 41, 75, 325},
     {0, 0, 1, 1, 1, 1, 0, 1, 1, 1},
     1,
     {{{1, 1, 10}}}},
}};
