// Full-screen pictures and saved image blocks: whatever the bytes, a loader
// shows exactly the picture they hold or ends with the run-time error of a
// short file, gives its heap back and never writes past the screen; a block
// put back changes exactly the pixels its header and its length cover.
#include <cstring>

#include "fuzz/lib/fuzz_input.h"
#include "fuzz/lib/fuzz_world.h"
#include "platform/graphics/graphics.h"
#include "platform/heap.h"
#include "ui/pictures.h"

namespace {
constexpr std::size_t kPictureBytes = std::size_t{kPictureChunk} * kPictureChunks;

bool Bit(const Bytes& bytes, std::size_t offset, int x) { return (bytes[offset + x / 8] >> (7 - x % 8)) & 1; }

// The colour of every pixel as the picture file holds it: for row r the
// 80-byte plane rows of colour bits 3, 2, 1 and 0 at offset 320 r.
void RequireScreenShows(const Bytes& picture) {
  RequireScreen([&](int x, int y) {
    int colour = 0;
    for (int p = 0; p < 4; ++p) colour |= Bit(picture, 320u * y + 80u * p, x) << (3 - p);
    return colour;
  }, "a pixel not as in the picture file");
}

void FuzzPicture(std::uint8_t choice, const Bytes& picture) {
  // From no room for a chunk to room for all five, and the default heap.
  const std::size_t chunks = choice % 7;
  const std::size_t heapSize = chunks == 6 ? kDefaultHeapSize : chunks * kPictureChunk + (choice >> 3 & 1) * (kPictureChunk - 1);
  bool lowMemory = false;
  const WorldRun run = RunOnScreen({{"TITLESCR", picture}}, {}, heapSize, [&] {
    ShowPicture("TITLESCR", lowMemory);
    if (lowMemory) ShowPictureByRows("TITLESCR");
  });
  if (picture.size() < kPictureBytes) {
    Require(!run.returned && run.exitCode == 100, "a short picture did not end with run-time error 100");
    Require(LastBackend().errors == "Runtime error 100: TITLESCR: read past the end of the file\n", "the error line");
    return;
  }
  Require(run.returned, "a whole picture did not load");
  Require(lowMemory == (heapSize < kPictureBytes), "low memory reported wrong");
  RequireScreenShows(picture);
  RequireHeapFree(heapSize);
}

// A block at (x, y) over a striped screen: its header gives the width and
// height, its length how many whole rows it holds; the four plane rows of
// each are colour bits 3 to 0.
void FuzzImageBlock(int x, int y, const Bytes& block) {
  RunOnScreen({}, {}, kDefaultHeapSize, [&] {
    PaintStripes();
    PutImage(x, y, block);
  });
  const int w = block.size() < 4 ? 0 : (block[0] | block[1] << 8) + 1, h = block.size() < 4 ? 0 : (block[2] | block[3] << 8) + 1;
  const std::size_t bpr = (static_cast<std::size_t>(w) + 7) / 8;
  const long rows = w == 0 ? 0 : std::min<long>(h, static_cast<long>((block.size() - 4) / (4 * bpr)));
  RequireScreen([&](int sx, int sy) {
    const long c = long{sx} - x, r = long{sy} - y;
    if (c < 0 || c >= w || r < 0 || r >= rows) return int{Stripe(sx, sy)};
    int colour = 0;
    for (int p = 0; p < 4; ++p) colour |= Bit(block, 4 + 4 * bpr * static_cast<std::size_t>(r) + bpr * p, static_cast<int>(c)) << (3 - p);
    return colour;
  }, "a pixel wrong after the block");
}
}  // namespace

// The first byte chooses: bit 7 set, an image block with the position in
// the next four bytes (two signed 16-bit words); otherwise a picture file
// read with the heap the byte chooses.
void FuzzPictures(FuzzBytes input) {
  FuzzInput in(input);
  const std::uint8_t choice = in.Byte();
  if (choice & 0x80) {
    const auto word = [&] {
      const std::uint8_t low = in.Byte();
      return static_cast<std::int16_t>(low | in.Byte() << 8);
    };
    const int x = word(), y = word();
    FuzzImageBlock(x, y, ToBytes(in.Rest()));
  } else {
    FuzzPicture(choice, ToBytes(in.Rest()));
  }
}
