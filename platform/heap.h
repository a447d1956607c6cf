// The memory DOS leaves to the program: one arena with first-fit
// allocation. Pictures, saved screen areas and records are taken from it
// after a check against the largest free block, and released by their user.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

inline constexpr std::size_t kDefaultHeapSize = 400 * 1024;

// Starts a fresh arena of the given size; every earlier block is gone.
void HeapReset(std::size_t size = kDefaultHeapSize);
std::size_t MaxAvail();
std::size_t MemAvail();
// A block of exactly size bytes; its data() is null when none fits.
std::span<std::uint8_t> HeapAlloc(std::size_t size);
void HeapFree(std::span<std::uint8_t> block);
