// Every file under a directory with its bytes, and every directory, by
// path relative to it: what "the world as before" means byte for byte.
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

using FileTree = std::map<std::string, std::vector<std::uint8_t>>;

inline FileTree ReadTree(const std::filesystem::path& root) {
  FileTree tree;
  for (const auto& e : std::filesystem::recursive_directory_iterator(root)) {
    const std::string name = std::filesystem::relative(e.path(), root).string();
    if (e.is_directory()) {
      tree[name + "/"];
      continue;
    }
    std::ifstream in(e.path(), std::ios::binary);
    tree[name].assign(std::istreambuf_iterator<char>(in), {});
  }
  return tree;
}

inline void WriteTree(const std::filesystem::path& root, const FileTree& tree) {
  std::filesystem::remove_all(root);
  std::filesystem::create_directories(root);
  for (const auto& [name, bytes] : tree) {
    if (name.back() == '/') {
      std::filesystem::create_directories(root / name);
      continue;
    }
    std::filesystem::create_directories((root / name).parent_path());
    std::ofstream(root / name, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
}

// The tree with the directory `from` and all in it at `to` ("PRS1/",
// "REMOVED/PRS1.1/"), the directories to it added.
inline FileTree WithDirectoryMoved(const FileTree& tree, const std::string& from, const std::string& to) {
  FileTree moved;
  for (const auto& [name, bytes] : tree) moved[name.starts_with(from) ? to + name.substr(from.size()) : name] = bytes;
  for (std::size_t slash = to.find('/'); slash != std::string::npos; slash = to.find('/', slash + 1))
    moved[to.substr(0, slash + 1)];
  return moved;
}

// The names whose entries differ between two trees, for failure messages.
inline std::string TreeDifference(const FileTree& a, const FileTree& b) {
  std::string names;
  for (const auto& [name, bytes] : a)
    if (!b.contains(name) || b.at(name) != bytes) names += " " + name;
  for (const auto& [name, bytes] : b)
    if (!a.contains(name)) names += " +" + name;
  return names;
}
