// Entries that are not regular files, put where the program expects a data
// file: what a damaged world or a hostile one may hold.
#pragma once

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

enum class Special { kDirectory, kNamedPipe, kSocket, kDevice, kDanglingLink };

inline const char* SpecialName(Special kind) {
  switch (kind) {
    case Special::kDirectory: return "directory";
    case Special::kNamedPipe: return "named pipe";
    case Special::kSocket: return "socket";
    case Special::kDevice: return "device";
    case Special::kDanglingLink: return "dangling link";
  }
  return "";
}

// Makes the entry at `at`; a dangling link points at `target`, which does
// not exist. Fails the test when the entry cannot be made.
inline void MakeSpecial(const std::filesystem::path& at, Special kind, const std::filesystem::path& target) {
  switch (kind) {
    case Special::kDirectory: std::filesystem::create_directory(at); break;
    case Special::kNamedPipe: ASSERT_EQ(mkfifo(at.c_str(), 0644), 0) << at; break;
    case Special::kSocket: {
      sockaddr_un address{};
      address.sun_family = AF_UNIX;
      ASSERT_LT(at.string().size(), sizeof address.sun_path) << at;
      std::strcpy(address.sun_path, at.c_str());
      const int s = socket(AF_UNIX, SOCK_STREAM, 0);
      ASSERT_GE(s, 0);
      const int bound = bind(s, reinterpret_cast<const sockaddr*>(&address), sizeof address);
      close(s);  // the entry stays, with nobody listening
      ASSERT_EQ(bound, 0) << at;
      break;
    }
    // A device node needs privileges; a link to one is the same to a reader.
    case Special::kDevice: std::filesystem::create_symlink("/dev/zero", at); break;
    case Special::kDanglingLink: std::filesystem::create_symlink(target, at); break;
  }
}

// A directory beside the test's current directory, where nothing may ever
// appear; removed with the test.
struct OutsideDirectory {
  explicit OutsideDirectory(const std::filesystem::path& world) : path(world.string() + "-outside") {
    std::filesystem::remove_all(path);
    std::filesystem::create_directories(path);
  }
  ~OutsideDirectory() { std::filesystem::remove_all(path); }
  bool Empty() const { return std::filesystem::is_empty(path); }
  std::filesystem::path path;
};

// The descriptors the process holds open.
inline int OpenDescriptors() {
  int n = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) ++n;
  return n;
}
