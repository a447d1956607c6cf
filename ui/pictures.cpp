/*
 * Copies full-screen pictures from disk to EGA display memory, one plane of one row at a time. One
 * loader holds the whole picture on the heap before drawing; the other needs only an 80-byte
 * buffer.
 */
#include "ui/pictures.h"

#include <array>
#include <span>

#include "platform/files/files.h"
#include "platform/graphics/graphics.h"
#include "platform/heap.h"

namespace {
constexpr int kRowsPerChunk = 70;
constexpr int kPlaneRow = kEgaBytesPerRow;

// Replace mode, every bit written: the loaders copy the data unchanged.
void SetReplaceMode() {
  EgaSetGraphicsRegister(3, 0x00);
  EgaSetGraphicsRegister(8, 0xFF);
}
}  // namespace

bool FileExists(std::string_view name) {
  SearchRecord found;
  return FindFirst(name, attr::kDirectory | attr::kArchive, found) == dos_error::kNone;
}

void ShowPicture(std::string_view name, bool& lowMemory) {
  DosFile file;
  OpenOrFail(file, name, kPictureChunk);
  SetReplaceMode();
  std::array<std::span<std::uint8_t>, kPictureChunks> chunks{};
  int n = 0;
  do {
    // Checked before each allocation, because every chunk taken leaves less heap for the next.
    lowMemory = MaxAvail() < kPictureChunk;
    if (!lowMemory) {
      chunks[n] = HeapAlloc(kPictureChunk);
      ReadRecords(file, chunks[n], 1);
      ++n;
    }
  } while (!lowMemory && n < kPictureChunks);
  if (!lowMemory) {
    for (int k = 0; k < kPictureChunks; ++k)
      for (int r = 0; r < kRowsPerChunk; ++r)
        for (int p = 0; p < 4; ++p) {
          EgaSetMapMask(static_cast<std::uint8_t>(8 >> p));
          // With k = 1, r = 2, p = 1, chunk offset 640 + 80 = 720 goes to display offset 80 * 72 =
          // 5760.
          EgaWrite(std::size_t{kPlaneRow} * (kRowsPerChunk * k + r),
                   chunks[k].subspan(std::size_t{4} * kPlaneRow * r + std::size_t{kPlaneRow} * p, kPlaneRow));
        }
  }
  // n counts the chunks obtained, so a load cut short still frees its part.
  for (int k = 0; k < n; ++k) HeapFree(chunks[k]);
  CloseFile(file);
}

void ShowPictureByRows(std::string_view name) {
  DosFile file;
  OpenOrFail(file, name, kPlaneRow);
  SetReplaceMode();
  std::array<std::uint8_t, kPlaneRow> row{};
  for (int r = 0; r < kRowsPerChunk * kPictureChunks; ++r)
    for (int p = 0; p < 4; ++p) {
      // The mask runs 8, 4, 2, 1, following the file's plane order.
      EgaSetMapMask(static_cast<std::uint8_t>(8 >> p));
      ReadRecords(file, row, 1);
      EgaWrite(std::size_t{kPlaneRow} * r, row);
    }
  CloseFile(file);
}
