#include "app/core/utils/string_util.h"
#include "app_core/log/qorv_log.h"

#include <QLoggingCategory>

#include <gtest/gtest.h>

namespace qorvi::core {
namespace {

QStringList gMessages;

void capture(QtMsgType, const QMessageLogContext&, const QString& message) { gMessages << message; }

TEST(StringUtil, EndSubstringAndIfEmpty) {
  EXPECT_EQ(StringUtil::endSubstring(QStringLiteral("13812345678")), QStringLiteral("5678"));
  EXPECT_EQ(StringUtil::endSubstring(QStringLiteral("abcd")), QStringLiteral("abcd"));
  EXPECT_EQ(StringUtil::endSubstring(QStringLiteral("abc")), QStringLiteral("abc"));
  EXPECT_EQ(StringUtil::ifEmpty(QString()), QStringLiteral("--"));
  EXPECT_EQ(StringUtil::ifEmpty(QStringLiteral(" ")), QStringLiteral(" "));
}

// Records what reaches the engine's logger under a given build's filter, and
// anything that reaches Qt's own message handler.
struct LogRecorder {
  explicit LogRecorder(bool debugBuild) {
    gMessages.clear();
    previous = qInstallMessageHandler(capture);
    app_core::Logger& logger = app_core::QORVLog::logger();
    logger.setFilter(app_core::Logger::developmentFilter(debugBuild));
    logger.setOutput([this](app_core::LogLevel, const QString& line) { records << line; });
  }
  ~LogRecorder() {
    app_core::QORVLog::logger().reset();
    qInstallMessageHandler(previous);
  }
  QtMessageHandler previous;
  QStringList records;
};

TEST(StringUtil, SafeConvertToJsonTakesObjectsOnly) {
  LogRecorder log(true);
  const auto list = StringUtil::safeConvertToJson(QStringLiteral("[1,2]"));
  const auto broken = StringUtil::safeConvertToJson(QStringLiteral("{"));
  const auto object = StringUtil::safeConvertToJson(QStringLiteral(R"({"a":"价"})"));

  EXPECT_EQ(list, std::nullopt);
  EXPECT_EQ(broken, std::nullopt);
  ASSERT_TRUE(object);
  EXPECT_EQ((*object)["a"], "价");
  EXPECT_EQ(log.records, (QStringList{QStringLiteral("[DEBUG] [[1,2]] is not a json string."),
                                      QStringLiteral("[DEBUG] [{] is not a json string.")}));
}

TEST(StringUtil, SafeConvertToJsonKeepsServerTextOutOfReleaseLogs) {
  QLoggingCategory::setFilterRules(QStringLiteral("*.debug=true"));
  LogRecorder log(false);
  EXPECT_EQ(StringUtil::safeConvertToJson(QStringLiteral("token=secret-123")), std::nullopt);
  QLoggingCategory::setFilterRules(QString());
  EXPECT_TRUE(log.records.isEmpty()) << log.records.join(u'\n').toStdString();
  EXPECT_TRUE(gMessages.isEmpty()) << gMessages.join(u'\n').toStdString();
}

}  // namespace
}  // namespace qorvi::core
