/*
 * Keeps notices in order of posting until they are shown, and only while a shower is set; removing
 * the shower discards those still waiting.
 */
#include "platform/notices.h"

#include <deque>
#include <utility>

#include "platform/internal.h"

namespace {
struct Notices {
  NoticeShower shower = nullptr;
  std::deque<std::string> waiting;
};
Notices gNotices;
}  // namespace

void SetNoticeShower(NoticeShower shower) {
  gNotices.shower = shower;
  if (shower == nullptr) gNotices.waiting.clear();
}

void PostNotice(std::string text) {
  if (gNotices.shower != nullptr) gNotices.waiting.push_back(std::move(text));
}

bool NoticeWaiting() { return !gNotices.waiting.empty(); }

void ShowWaitingNotices() {
  while (!gNotices.waiting.empty() && gNotices.shower != nullptr) {
    const std::string text = std::move(gNotices.waiting.front());
    // Removed before it is shown: a shower that calls ReadKey enters this function again and would
    // otherwise meet the same notice.
    gNotices.waiting.pop_front();
    gNotices.shower(text);
  }
}

void ResetNotices() { gNotices = Notices{}; }
