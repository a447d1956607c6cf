// Build step: turns the 8x8 console font of Debian's console-setup package
// (a gzip-compressed PSF1 file with a Unicode table) into the 256 glyphs of
// code page 866, written as a C++ initialiser list. The program's font is
// thus read from the system at build time; no glyph bitmap is committed.
#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <map>
#include <vector>

#include "platform/cp866.h"

namespace {
std::vector<std::uint8_t> ReadGzip(const char* path) {
  std::vector<std::uint8_t> data;
  gzFile f = gzopen(path, "rb");
  if (!f) return data;
  std::uint8_t buf[4096];
  int n;
  while ((n = gzread(f, buf, sizeof buf)) > 0) data.insert(data.end(), buf, buf + n);
  gzclose(f);
  return data;
}
}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: fontgen FONT.psf.gz OUT.inc\n");
    return 2;
  }
  const std::vector<std::uint8_t> psf = ReadGzip(argv[1]);
  constexpr std::uint8_t kHasUnicodeTable = 0x02, kHas512 = 0x01;
  if (psf.size() < 4 || psf[0] != 0x36 || psf[1] != 0x04 || psf[3] != 8 || !(psf[2] & kHasUnicodeTable)) {
    std::fprintf(stderr, "fontgen: %s is not an 8x8 PSF1 font with a Unicode table\n", argv[1]);
    return 1;
  }
  const std::size_t glyphs = (psf[2] & kHas512) ? 512 : 256;
  const std::size_t table = 4 + glyphs * 8;
  std::map<char32_t, std::size_t> glyphOf;
  std::size_t pos = table;
  for (std::size_t g = 0; g < glyphs && pos + 1 < psf.size(); ++g) {
    bool inSequence = false;
    for (; pos + 1 < psf.size(); pos += 2) {
      const unsigned u = psf[pos] | (psf[pos + 1] << 8);
      if (u == 0xFFFF) break;
      if (u == 0xFFFE) inSequence = true;
      if (!inSequence) glyphOf.emplace(char32_t(u), g);
    }
    pos += 2;
  }
  FILE* out = std::fopen(argv[2], "w");
  if (!out) {
    std::fprintf(stderr, "fontgen: cannot write %s\n", argv[2]);
    return 1;
  }
  std::fprintf(out, "// Generated from %s by fontgen; code page 866 order.\n", argv[1]);
  int missing = 0;
  for (int code = 0; code < 256; ++code) {
    const auto it = glyphOf.find(kCp866ToUnicode[code]);
    if (code != 0 && it == glyphOf.end()) {
      std::fprintf(stderr, "fontgen: no glyph for code %02Xh (U+%04X)\n", code, unsigned(kCp866ToUnicode[code]));
      ++missing;
    }
    std::fprintf(out, "{");
    for (int row = 0; row < 8; ++row) {
      const unsigned bits = (code == 0 || it == glyphOf.end()) ? 0 : psf[4 + it->second * 8 + row];
      std::fprintf(out, "0x%02X%s", bits, row < 7 ? "," : "");
    }
    std::fprintf(out, "},\n");
  }
  std::fclose(out);
  return missing == 0 ? 0 : 1;
}
