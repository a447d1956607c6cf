// A player's "News.txt": the news play mode adds to it month by month, in
// UTF-8, a cycle's heading ("Цикл 2: ...") and then its months' news, each
// line indented by two blanks. The program itself never reads it.
#pragma once

#include <string>

#include "datatool/findings.h"

// A missing file is no fault: the calm cycle unseeded has no news.
void CheckNews(Findings& out, const std::string& playerPrefix);
