// Boxed text: panels, the modal message box and the yes/no box.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/geometry.h"
#include "platform/graphics/graphics.h"

inline constexpr FillPattern SolidPattern = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
inline constexpr FillPattern HalftonePattern = {0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55};
// A list menu takes the current cell's pattern and the other cells' as one
// 16-byte block; two solid patterns back to back.
inline constexpr std::array<FillPattern, 2> SolidPatternPair = {SolidPattern, SolidPattern};

inline constexpr std::uint8_t kNoFill = 255;
inline constexpr std::uint8_t kSpreadEvenly = 255;  // in both margins

struct PanelStyle {
  std::uint8_t fill;          // kNoFill draws the text over what is there
  std::uint8_t textColour;
  std::uint8_t shadowWidth;   // right of and below the rectangle; 0 = none
  std::uint8_t shadowColour;
  std::uint8_t font;
  std::uint8_t charSize;
  std::uint8_t textLeft;      // 0 centres every line
  std::uint8_t marginTop;     // kSpreadEvenly in both spreads the lines evenly
  std::uint8_t marginBottom;
  std::uint8_t lineCount;
  std::uint8_t lineStride;    // bytes from one line's string to the next
};

// A filled rectangle with an optional shadow and lineCount length-prefixed
// lines, the first at text, each lineStride bytes after the previous one.
// Draws no outline.
void DrawPanel(const Rect& rect, const PanelStyle& style, const FillPattern& pattern, const std::uint8_t* text);

namespace message_flag {
inline constexpr std::uint8_t kSaveUnder = 1;     // restore the screen at the end
inline constexpr std::uint8_t kOuterFrame = 2;    // inset 3 and 2 pixels
inline constexpr std::uint8_t kInnerFrame = 4;    // inset 6 and 4 pixels
inline constexpr std::uint8_t kBrackets = 8;      // corner brackets in the inner frame
inline constexpr std::uint8_t kWaitForKey = 16;   // else two seconds
inline constexpr std::uint8_t kEndProgram = 32;   // exit code 22 after the wait
}  // namespace message_flag

inline constexpr int kFatalExitCode = 22;

void ShowMessage(std::uint8_t flags, std::uint8_t frameColour, const Rect& rect, const PanelStyle& style,
                 const std::uint8_t* text);

// The box most callers use: red with white text, two white frames, a key
// ends the program.
inline constexpr Rect kStandardMessageRect = {190, 150, 450, 190};
inline constexpr PanelStyle kStandardMessageStyle = {.fill = 4,
                                                     .textColour = 15,
                                                     .shadowWidth = 0,
                                                     .shadowColour = 0,
                                                     .font = 0,
                                                     .charSize = 1,
                                                     .textLeft = 0,
                                                     .marginTop = kSpreadEvenly,
                                                     .marginBottom = kSpreadEvenly,
                                                     .lineCount = 1,
                                                     .lineStride = 0};
inline constexpr std::uint8_t kStandardMessageFlags = 54;
inline constexpr std::uint8_t kStandardFrameColour = 15;

// "Файл " + name + " не найден".
std::string FileNotFoundText(std::string_view name);

// The standard message box with one line of text, ending the program.
[[noreturn]] void ShowFatalMessage(std::string_view text);

namespace confirm_result {
inline constexpr std::uint8_t kNo = 0;
inline constexpr std::uint8_t kYes = 1;
inline constexpr std::uint8_t kCancelled = 3;
}  // namespace confirm_result

// A question with the buttons "Да" and "Нет", chosen with Left and Right,
// confirmed with Enter or abandoned with Esc; a tap on the box's lower half
// answers with the button on its side of the middle. buttonColours: fill
// and text of the highlighted button, then of the other one.
std::uint8_t AskConfirm(const Rect& rect, const PanelStyle& style, const std::uint8_t (&buttonColours)[4],
                        const std::uint8_t* question);
