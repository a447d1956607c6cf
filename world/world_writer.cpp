#include "world/world_writer.h"

#include <string_view>

#include "world/picture_writer.h"
#include "world/world_data.h"
#include "world/world_pictures.h"

namespace {
// The program only checks that the graphics driver file exists; the
// drawing is its own.
void WriteDriverFile(const std::filesystem::path& dir) {
  constexpr std::string_view kText =
      "Stands for the EGA/VGA graphics driver: the program checks that this file exists.\r\n";
  WriteHostFile((dir / "egavga.bgi").string(), {kText.begin(), kText.end()});
}
}  // namespace

void WriteWorld(const std::filesystem::path& dir) {
  std::filesystem::create_directories(dir);
  WriteDriverFile(dir);
  WritePictureFiles(dir);
  WriteGameData(dir);
}
