// The EGA display memory as the full-screen picture loaders write it: four
// bit planes of 80 bytes a row, the sequencer's map mask choosing which
// planes a write reaches, and the graphics controller's data rotate /
// function select and bit mask registers. Writes land on the drawn screen.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

inline constexpr int kEgaBytesPerRow = 80;

// Sequencer register 2: bit p set lets a write reach plane p.
void EgaSetMapMask(std::uint8_t mask);
// Graphics controller registers: 3 is data rotate (bits 0-2) and function
// select (bits 3-4: replace, AND, OR, XOR); 8 is the bit mask. Others are
// accepted and ignored.
void EgaSetGraphicsRegister(std::uint8_t index, std::uint8_t value);
// Writes bytes to display memory from the given offset (80 per row); bytes
// past the end of the 350 rows are dropped.
void EgaWrite(std::size_t offset, std::span<const std::uint8_t> bytes);
