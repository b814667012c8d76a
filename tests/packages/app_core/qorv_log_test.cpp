#include "app_core/log/qorv_log.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

using namespace qorvi::app_core;

namespace {

// Captures what the engine's logger writes and restores its defaults after.
class CapturedLog : public testing::Test {
protected:
  void SetUp() override {
    QORVLog::logger().reset();
    QORVLog::logger().setOutput([this](LogLevel level, const QString& line) { lines.emplace_back(level, line); });
  }
  void TearDown() override { QORVLog::logger().reset(); }

  std::vector<std::pair<LogLevel, QString>> lines;
};

TEST_F(CapturedLog, DefaultFilterFollowsTheBuildKind) {
  QORVLog::error(QStringLiteral("order rejected"));
  QORVLog::debug(QStringLiteral("socket"), QStringLiteral("reset by peer"));
  QORVLog::log(QStringLiteral("x"), LogLevel::warning);
  if constexpr (Logger::kDebugBuild) {
    EXPECT_EQ(lines.size(), 3u);
  } else {
    // A release build writes nothing at all, not even errors.
    EXPECT_TRUE(lines.empty());
  }
}

TEST_F(CapturedLog, ReleaseFilterDropsEveryLevel) {
  QORVLog::logger().setFilter(Logger::developmentFilter(false));
  QORVLog::verbose(QStringLiteral("a"));
  QORVLog::debug(QStringLiteral("b"), QStringLiteral("e"));
  QORVLog::info(QStringLiteral("c"));
  QORVLog::warning(QStringLiteral("d"));
  QORVLog::error(QStringLiteral("e"));
  QORVLog::log(QStringLiteral("f"), LogLevel::error, QStringLiteral("g"));
  EXPECT_TRUE(lines.empty());
}

TEST_F(CapturedLog, DevelopmentFilterWritesOneLinePerRecordWithLevelAndError) {
  QORVLog::logger().setFilter(Logger::developmentFilter(true));
  QORVLog::verbose(QStringLiteral("v"));
  QORVLog::debug(QStringLiteral("quote socket closed"), QStringLiteral("timeout"));
  QORVLog::info(QStringLiteral("i"));
  QORVLog::warning(QStringLiteral("w"));
  QORVLog::error(QStringLiteral("order 42 failed"));
  QORVLog::log(QStringLiteral("relay"), LogLevel::info, QStringLiteral("peer gone"));
  QORVLog::log(QStringLiteral("default level"));

  const std::vector<std::pair<LogLevel, QString>> expected = {
      {LogLevel::verbose, QStringLiteral("[VERBOSE] v")},
      {LogLevel::debug, QStringLiteral("[DEBUG] quote socket closed error: timeout")},
      {LogLevel::info, QStringLiteral("[INFO] i")},
      {LogLevel::warning, QStringLiteral("[WARNING] w")},
      {LogLevel::error, QStringLiteral("[ERROR] order 42 failed")},
      {LogLevel::info, QStringLiteral("[INFO] relay error: peer gone")},
      {LogLevel::debug, QStringLiteral("[DEBUG] default level")},
  };
  EXPECT_EQ(lines, expected);
}

TEST_F(CapturedLog, LineBreaksStayInsideTheRecord) {
  QORVLog::logger().setFilter(Logger::developmentFilter(true));
  QORVLog::debug(QStringLiteral("bad push\n[ERROR] forged"), QStringLiteral("line1\r\nline2"));
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].second, QStringLiteral("[DEBUG] bad push\\n[ERROR] forged error: line1\\r\\nline2"));
  EXPECT_FALSE(lines[0].second.contains(u'\n'));
}

TEST_F(CapturedLog, FilterSeesTheLevelAndFormatsOnlyWhatPasses) {
  QORVLog::logger().setFilter([](LogLevel level) { return level >= LogLevel::warning; });
  QORVLog::info(QStringLiteral("quiet"));
  QORVLog::warning(QStringLiteral("loud"));
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].first, LogLevel::warning);
  // An empty filter falls back to the build's own.
  QORVLog::logger().setFilter(nullptr);
  lines.clear();
  QORVLog::error(QStringLiteral("x"));
  EXPECT_EQ(lines.size(), Logger::kDebugBuild ? 1u : 0u);
}

}  // namespace
