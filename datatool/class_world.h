// A world handed in for the class: a world's directory, or a zip of one as
// the page saves it. A zip is unpacked into a private directory inside
// the output directory, and nowhere else, and removed again; only names of
// the world's shape are unpacked (a file at the top or in one folder, of
// letters, digits, ".", "-" and "_", after the one folder that may hold
// everything), so that no entry reaches outside that directory.
#pragma once

#include <string>
#include <vector>

#include "datatool/zip_archive.h"

// A file of a world in a zip: at the world's top (folder empty) or in one
// of its folders.
struct ZipWorldFile {
  std::string folder, name;
  const std::string* bytes;  // the zip entry's
};
struct ZipWorld {
  std::string problem;  // empty when the zip's names make a world
  std::vector<std::string> folders;
  std::vector<ZipWorldFile> files;
};

// The files of the world a zip holds, by the names a world's files have;
// the entries of other names (deeper, of other characters, directories,
// a Mac's metadata) are left out. Refused: two entries of one name in DOS
// (any letter case).
ZipWorld WorldOfZip(const ZipContents& zip);

// The name of the world at path: its directory's, or its zip file's
// without ".zip" ("world" for "." or "/").
std::string WorldName(const std::string& path);

class ClassWorld {
 public:
  // The world at path; a path ending in ".zip" (any case) is a zip file.
  ClassWorld(const std::string& path, const std::string& outDir);
  ~ClassWorld();
  ClassWorld(const ClassWorld&) = delete;
  ClassWorld& operator=(const ClassWorld&) = delete;

  const std::string& problem() const { return problem_; }  // empty when the world can be read
  const std::string& directory() const { return directory_; }
  const std::string& name() const { return name_; }        // the directory's or the zip file's, without ".zip"
  bool unpacked() const { return !room_.empty(); }

 private:
  std::string Unpack(const std::string& zipPath, const std::string& outDir);

  std::string problem_, directory_, name_, room_;
  std::vector<std::string> folders_;  // made inside room_
};
