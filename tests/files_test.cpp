// DOS files: names as DOS resolves them, records, directory search.
#include "platform/process.h"
#include "tests/headless_fixture.h"

class FilesTest : public HeadlessTest {};

TEST_F(FilesTest, NamesMatchWhateverTheLetterCase) {
  std::filesystem::create_directory(dir / "PRS1");
  WriteFile("PRS1/FAZA.DAT", {1, 2, 3, 4, 5, 6, 7});
  DosFile f;
  ASSERT_EQ(OpenForReading(f, "prs1\\Faza.dat", 3), 0);
  EXPECT_EQ(FileSizeInRecords(f), 2u);  // the trailing partial record does not count
  std::vector<std::uint8_t> buf(3);
  SeekRecord(f, 1);
  ReadRecords(f, buf, 1);
  EXPECT_EQ(buf, (std::vector<std::uint8_t>{4, 5, 6}));
  CloseFile(f);
  EXPECT_EQ(OpenForReading(f, "PRS2\\Faza.dat", 3), dos_error::kPathNotFound);
  EXPECT_EQ(OpenForReading(f, "PRS1\\Nope.dat", 3), dos_error::kFileNotFound);
  EXPECT_EQ(OpenForReading(f, "PRS1", 3), dos_error::kAccessDenied);
}

TEST_F(FilesTest, ReadingPastTheEndIsARunTimeError) {
  WriteFile("short", {1, 2, 3});
  DosFile f;
  ASSERT_EQ(OpenForReading(f, "SHORT", 2), 0);
  std::vector<std::uint8_t> buf(4);
  EXPECT_EQ(Run([&] { ReadRecords(f, buf, 2); }), dos_error::kReadPastEnd);
  EXPECT_EQ(backend.errors, "Runtime error 100: SHORT: read past the end of the file\n");
  CloseFile(f);
  EXPECT_EQ(Run([&] { ReadRecords(f, buf, 1); }), dos_error::kFileNotOpen);
  EXPECT_EQ(Run([&] { OpenOrFail(f, "PRS9\\Faza.dat", 6); }), dos_error::kPathNotFound);
}

TEST_F(FilesTest, CreatedNamesAreKeptAsWrittenAndExistingOnesReused) {
  DosFile f;
  ASSERT_EQ(CreateEmpty(f, "Pl.dat", 23), 0);
  CloseFile(f);
  EXPECT_TRUE(std::filesystem::exists(dir / "Pl.dat"));
  ASSERT_EQ(CreateEmpty(f, "PL.DAT", 23), 0);  // the same file, emptied
  CloseFile(f);
  EXPECT_FALSE(std::filesystem::exists(dir / "PL.DAT"));
  EXPECT_EQ(MakeDirectory("PRS1"), 0);
  EXPECT_TRUE(std::filesystem::is_directory(dir / "PRS1"));
  EXPECT_EQ(MakeDirectory("prs1"), dos_error::kAccessDenied);
  ASSERT_EQ(CreateEmpty(f, "prs1\\PlHis.prz", 1153), 0);
  CloseFile(f);
  EXPECT_TRUE(std::filesystem::exists(dir / "PRS1" / "PlHis.prz"));
}

TEST_F(FilesTest, FindFirstHonoursTheAttributeMask) {
  WriteFile("MainPic", {});
  WriteFile("egavga.bgi", {});
  WriteFile(".secret", {});
  std::filesystem::create_directory(dir / "PRS3");
  struct Case {
    const char* pattern;
    std::uint8_t mask;
    int result;
  };
  const Case cases[] = {
      {"mainpic", 0, 0},        {"MAIN*", 0x30, 0},       {"Main?ic", 0, 0},
      {"prs3", 0x30, 0},        {"prs3", 0x20, 18},       {".secret", 0x30, 18},
      {".secret", 0x02, 0},     {"nothing", 0x3F, 18},    {"NOWHERE\\x", 0x30, 3},
      // Name and extension match apart, as DOS matches them.
      {"egavga*", 0, 18},       {"EGAVGA.*", 0, 0},       {"egavga.bgi?", 0, 0},
      {"*.bgi", 0, 0},          {"e?avga.b?i", 0, 0},     {"egavga.bg", 0, 18},
  };
  for (const Case& c : cases) {
    SearchRecord found;
    EXPECT_EQ(FindFirst(c.pattern, c.mask, found), c.result) << c.pattern;
  }
}
