// DOS files: names as DOS resolves them, records, directory search.
#include "platform/process.h"
#include "tests/headless_fixture.h"
#include "tests/special_files.h"

// Adds nothing to HeadlessTest. The tests lay out real files under its dir, reach them again by
// DOS names, and read run-time errors back from the result of Run and the text in backend.errors.
class FilesTest : public HeadlessTest {};

TEST_F(FilesTest, NamesMatchWhateverTheLetterCase) {
  std::filesystem::create_directory(dir / "PRS1");
  WriteFile("PRS1/FAZA.DAT", {1, 2, 3, 4, 5, 6, 7});
  DosFile f;
  ASSERT_EQ(OpenForReading(f, "prs1\\Faza.dat", 3), 0);
  EXPECT_EQ(FileSizeInRecords(f), 2u);  // the trailing partial record does not count
  std::vector<std::uint8_t> buf(3);
  // Records count from 0, so with records of 3 bytes record 1 starts at byte 3 and holds 4, 5, 6.
  SeekRecord(f, 1);
  ReadRecords(f, buf, 1);
  EXPECT_EQ(buf, (std::vector<std::uint8_t>{4, 5, 6}));
  CloseFile(f);
  // The error tells which part of the name failed: a missing directory gives path not found, a
  // missing last part in an existing directory gives file not found.
  EXPECT_EQ(OpenForReading(f, "PRS2\\Faza.dat", 3), dos_error::kPathNotFound);
  EXPECT_EQ(OpenForReading(f, "PRS1\\Nope.dat", 3), dos_error::kFileNotFound);
  EXPECT_EQ(OpenForReading(f, "PRS1", 3), dos_error::kAccessDenied);
}

TEST_F(FilesTest, ReadingPastTheEndIsARunTimeError) {
  WriteFile("short", {1, 2, 3});
  DosFile f;
  ASSERT_EQ(OpenForReading(f, "SHORT", 2), 0);
  std::vector<std::uint8_t> buf(4);
  // Two records of 2 bytes need 4 bytes and the file has 3, so the read fails instead of handing
  // back a short count. The message names the file as the caller spelled it, SHORT, not as the
  // disk does.
  EXPECT_EQ(Run([&] { ReadRecords(f, buf, 2); }), dos_error::kReadPastEnd);
  EXPECT_EQ(backend.errors, "Runtime error 100: SHORT: read past the end of the file\n");
  CloseFile(f);
  EXPECT_EQ(Run([&] { ReadRecords(f, buf, 1); }), dos_error::kFileNotOpen);
  // OpenForReading returns its error code, while OpenOrFail raises the same code as a run-time
  // error, which is why it goes through Run.
  EXPECT_EQ(Run([&] { OpenOrFail(f, "PRS9\\Faza.dat", 6); }), dos_error::kPathNotFound);
}

TEST_F(FilesTest, CreatedNamesAreKeptAsWritten) {
  DosFile f;
  ASSERT_EQ(CreateEmpty(f, "Pl.dat", 23), 0);
  CloseFile(f);
  EXPECT_TRUE(std::filesystem::exists(dir / "Pl.dat"));
  EXPECT_EQ(MakeDirectory("PRS1"), 0);
  EXPECT_TRUE(std::filesystem::is_directory(dir / "PRS1"));
  // The directory part is matched to the existing PRS1 whatever its letter case; only the new last
  // part is taken as written. Without that match the file would miss the directory on a
  // case-sensitive disk.
  ASSERT_EQ(CreateEmpty(f, "prs1\\PlHis.prz", 1153), 0);
  CloseFile(f);
  EXPECT_TRUE(std::filesystem::exists(dir / "PRS1" / "PlHis.prz"));
}

// Only a regular file opens; whatever else has the name is a file that
// cannot be opened, as a directory of the name is, and opening it never
// waits (a named pipe without a writer would wait for ever).
TEST_F(FilesTest, OnlyRegularFilesOpen) {
  const OutsideDirectory outside(dir);
  for (const Special kind : {Special::kDirectory, Special::kNamedPipe, Special::kSocket, Special::kDevice}) {
    SCOPED_TRACE(SpecialName(kind));
    // The kinds share one name, so the entry of the round before has to go first.
    std::filesystem::remove_all(dir / "Faza.dat");
    MakeSpecial(dir / "Faza.dat", kind, outside.path / "Faza.dat");
    DosFile f;
    EXPECT_EQ(OpenForReading(f, "FAZA.DAT", 6), dos_error::kAccessDenied);
    EXPECT_EQ(f.handle, -1);
    // The text is compared whole below, so it must hold the message of this round alone.
    backend.errors.clear();
    EXPECT_EQ(Run([&] { OpenOrFail(f, "Faza.dat", 6); }), dos_error::kAccessDenied);
    EXPECT_EQ(backend.errors, "Runtime error 5: Faza.dat: access denied\n");
  }
  // Reading goes through links to regular files; a dangling one names no file.
  WriteFile("real", {1, 2});
  std::filesystem::create_symlink("real", dir / "Linked");
  std::filesystem::create_symlink(outside.path / "none", dir / "Dangling");
  DosFile f;
  EXPECT_EQ(OpenForReading(f, "linked", 1), 0);
  EXPECT_EQ(FileSizeInRecords(f), 2u);
  EXPECT_EQ(OpenForReading(f, "dangling", 1), dos_error::kFileNotFound);
  // Opening the dangling link must not bring its target into being either.
  EXPECT_TRUE(outside.Empty());
}

// A new file or directory never takes the place of an entry of its name,
// whatever that is, and never goes where a link points.
TEST_F(FilesTest, CreatingNeverReplacesAnythingNorFollowsLinks) {
  const OutsideDirectory outside(dir);
  WriteFile("kept", {7, 8, 9});
  WriteFile("outside-file", {1});
  std::filesystem::rename(dir / "outside-file", outside.path / "file");
  struct Case {
    const char* what;
    std::function<void(const std::filesystem::path&)> make;
  };
  const Case cases[] = {
      {"a file", [&](const auto& at) { std::filesystem::copy_file(dir / "kept", at); }},
      {"a file named in other letters",
       [&](const auto& at) {
         std::string lower = at.filename().string();
         for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
         std::filesystem::copy_file(dir / "kept", at.parent_path() / lower);
       }},
      {"a directory", [&](const auto& at) { MakeSpecial(at, Special::kDirectory, {}); }},
      {"a named pipe", [&](const auto& at) { MakeSpecial(at, Special::kNamedPipe, {}); }},
      {"a dangling link", [&](const auto& at) { MakeSpecial(at, Special::kDanglingLink, outside.path / "new"); }},
      {"a link to a file", [&](const auto& at) { std::filesystem::create_symlink(outside.path / "file", at); }},
      {"a link to a directory", [&](const auto& at) { std::filesystem::create_directory_symlink(outside.path, at); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const char* name : {"Pl.dat", "PRS1"}) {
      std::filesystem::remove_all(dir / "world");
      std::filesystem::create_directory(dir / "world");
      c.make(dir / "world" / name);
      const std::string dosName = std::string("world\\") + name;
      DosFile f;
      EXPECT_EQ(CreateEmpty(f, dosName, 23), dos_error::kAccessDenied) << name;
      EXPECT_EQ(f.handle, -1);
      EXPECT_EQ(MakeDirectory(dosName), dos_error::kAccessDenied) << name;
      EXPECT_EQ(IsLink(dosName), std::string_view(c.what).find("link") != std::string_view::npos) << name;
    }
  }
  EXPECT_EQ(std::filesystem::file_size(outside.path / "file"), 1u);
  EXPECT_EQ(std::filesystem::file_size(dir / "kept"), 3u);
  // Nor through a linked directory: reading may, creating may not.
  std::filesystem::remove_all(dir / "world");
  std::filesystem::create_directory_symlink(outside.path, dir / "PRS1");
  DosFile f;
  EXPECT_EQ(OpenForReading(f, "PRS1\\file", 1), 0);
  EXPECT_EQ(CreateEmpty(f, "PRS1\\PlHis.prz", 1153), dos_error::kPathNotFound);
  EXPECT_EQ(MakeDirectory("PRS1\\SUB"), dos_error::kPathNotFound);
  EXPECT_EQ(std::vector<std::filesystem::path>(std::filesystem::directory_iterator(outside.path), {}),
            std::vector<std::filesystem::path>{outside.path / "file"});
}

// A run-time error unwinds the procedure that had the file open; the file
// is closed all the same, so a long run in one process keeps its
// descriptors.
TEST_F(FilesTest, ARunTimeErrorClosesTheFilesOfTheProceduresItEnds) {
  WriteFile("short", {1, 2, 3});
  // Counted before the loop; if each round left one descriptor open, the count at the end would be
  // higher by 3.
  const int before = OpenDescriptors();
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(Run([] {
                // The file belongs to the procedure that fails and has no CloseFile on purpose:
                // the read wants 4 bytes of 3, and the unwinding that follows must close it.
                DosFile f;
                OpenOrFail(f, "short", 2);
                std::vector<std::uint8_t> buf(4);
                ReadRecords(f, buf, 2);
              }),
              dos_error::kReadPastEnd);
  }
  EXPECT_EQ(OpenDescriptors(), before);
}

// The mask adds kinds of entry to the plain files, which are found even with mask 0. Bit 0x10
// admits directories, so prs3 is found with 0x30 but not with 0x20. Bit 0x02 admits hidden
// entries, and a name with a leading dot counts as hidden. Result 0 is a match, 18 no match, 3 a
// missing directory.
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
  // For egavga.bgi, the pattern "egavga*" has no extension part and so asks for an empty one,
  // which bgi is not. "egavga.bgi?" does match, since a question mark past the end of the
  // extension may stand for nothing, but "egavga.bg" fails because the final i is left over.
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
