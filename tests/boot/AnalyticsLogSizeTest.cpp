// The analytics log stays small however long the game is played: the current
// file under 1 MiB and the one before it, the newest events kept in order.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/boot/BootWorld.h"

namespace {

namespace Analytics = Engine::Analytics;
namespace fs = std::filesystem;

constexpr uintmax_t kLimit = 1u << 20;

class AnalyticsLogSizeTest : public BootWorld {
 protected:
  fs::path Current() { return SaveDir / "analytics.log"; }
  fs::path Previous() { return SaveDir / "analytics.log.1"; }
  std::vector<std::string> Names(const fs::path& file) {
    std::vector<std::string> out;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line)["name"]);
    return out;
  }
};

TEST_F(AnalyticsLogSizeTest, ALongGameKeepsTheNewestEventsInTwoFilesUnderTheLimit) {
  Analytics::SetConsent(true);
  const int events = 40000;  // about 3 MiB of lines
  for (int i = 0; i < events; ++i) Analytics::DesignEvent("Play:Event:" + std::to_string(i), float(i));
  EXPECT_EQ(Analytics::WrittenCount(), events);
  ASSERT_TRUE(fs::exists(Previous()));
  EXPECT_LT(fs::file_size(Current()), kLimit);
  EXPECT_LT(fs::file_size(Previous()), kLimit);
  EXPECT_GT(fs::file_size(Previous()), kLimit - 200) << "a file is full before the next starts";
  EXPECT_FALSE(fs::exists(SaveDir / "analytics.log.2"));
  // The previous file, then the current one: the last events raised, none missing.
  std::vector<std::string> kept = Names(Previous());
  for (auto& n : Names(Current())) kept.push_back(n);
  ASSERT_FALSE(kept.empty());
  const int first = events - int(kept.size());
  for (size_t k = 0; k < kept.size(); ++k) ASSERT_EQ(kept[k], "Play:Event:" + std::to_string(first + int(k))) << k;
}

// A log an earlier run left full: the next event starts a new file.
TEST_F(AnalyticsLogSizeTest, AFullLogFromAnEarlierRunBecomesThePreviousOne) {
  const std::string line = "{\"event\":\"design\",\"name\":\"Old\"}\n";
  {
    std::ofstream old(Current(), std::ios::binary);
    for (uintmax_t n = 0; n + line.size() < kLimit; n += line.size()) old << line;
  }
  const uintmax_t oldSize = fs::file_size(Current());
  std::ofstream(Previous()) << "{\"event\":\"design\",\"name\":\"Older\"}\n";
  Analytics::SetConsent(true);
  Analytics::DesignEvent("New");
  EXPECT_EQ(fs::file_size(Previous()), oldSize) << "the older file gives way";
  EXPECT_EQ(Names(Current()), std::vector<std::string>{"New"});
}

}  // namespace
