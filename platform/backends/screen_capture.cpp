/*
 * Turns the current screen into a PNG named after the local time and reports the outcome twice, as
 * a UTF-8 console line and as a CP866 notice. CaptureScreen supplies the directories and the
 * clock; SaveScreenCapture checks the directory before it creates anything, then tries numbered
 * names until one is free.
 */
#include "platform/backends/screen_capture.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "platform/backends/png_writer.h"
#include "platform/cp866.h"
#include "platform/files/files.h"
#include "platform/files/user_dirs.h"

namespace {
// The most names tried within one second.
constexpr int kMostAttempts = 99;

bool Inside(const std::filesystem::path& path, const std::filesystem::path& dir) {
  std::error_code error;
  const std::filesystem::path a = std::filesystem::weakly_canonical(path, error);
  const std::filesystem::path b = std::filesystem::weakly_canonical(dir, error);
  if (error) return false;
  // Compares whole path components, not characters: with dir /a/world, /a/world/pics matches to
  // dir's end and is inside, as is /a/world itself, while /a/world2 differs at the last component
  // and is not.
  const auto [end, rest] = std::mismatch(b.begin(), b.end(), a.begin(), a.end());
  return end == b.end();
}

std::string NotSaved(std::string_view why) { return Utf8ToCp866("ЭКРАН НЕ СОХРАНЕН:\n" + std::string(why)); }
}  // namespace

std::string CaptureFileName(const std::tm& local, int attempt) {
  char name[64];
  // tm counts years from 1900 and months from 0, so 126 and 11 print as 2026-12.
  std::snprintf(name, sizeof name, "macrogame-%04d-%02d-%02d-%02d-%02d-%02d", local.tm_year + 1900, local.tm_mon + 1,
                local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
  std::string text = name;
  if (attempt > 1) text += "-" + std::to_string(attempt);
  return text + ".png";
}

CaptureResult SaveScreenCapture(const Screen& screen, const std::string& directory, const std::string& world,
                                const std::tm& local) {
  if (directory.empty())
    return {.message = "macrogame: screen not saved: no pictures or home directory\n",
            .notice = NotSaved("НЕТ КАТАЛОГА ДЛЯ КАРТИНОК")};
  if (Inside(directory, world))
    return {.message = "macrogame: screen not saved: " + directory + " is the game's world\n",
            .notice = NotSaved("КАТАЛОГ КАРТИНОК - МИР ИГРЫ")};
  for (int attempt = 1; attempt <= kMostAttempts; ++attempt) {
    const std::string path = (std::filesystem::path(directory) / CaptureFileName(local, attempt)).string();
    // Creating the file is itself the test for a free name, so no other program can take the name
    // between a check and the write.
    if (WriteNewPng(screen, path))
      return {.saved = true,
              .message = "macrogame: screen saved as " + path + "\n",
              .notice = Utf8ToCp866("ЭКРАН СОХРАНЕН В ФАЙЛЕ\n" + CaptureFileName(local, attempt))};
    std::error_code error;
    // Nothing under this name means the write failed for another reason, which a higher number
    // would not cure. symlink_status does not follow links, so a dangling link counts as a taken
    // name and the next number is tried.
    if (!std::filesystem::exists(std::filesystem::symlink_status(path, error))) break;
  }
  return {.message = "macrogame: screen not saved: cannot write into " + directory + "\n",
          .notice = NotSaved("КАТАЛОГ КАРТИНОК НЕ ПИШЕТСЯ")};
}

CaptureResult CaptureScreen(const Screen& screen) {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return SaveScreenCapture(screen, PicturesDirectory(), CurrentDirectory(), local);
}
