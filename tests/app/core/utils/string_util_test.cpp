#include "app/core/utils/string_util.h"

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

TEST(StringUtil, SafeConvertToJsonTakesObjectsOnly) {
  QLoggingCategory::setFilterRules(QStringLiteral("qorvi.core.utils.debug=true"));
  gMessages.clear();
  const auto previous = qInstallMessageHandler(capture);
  const auto list = StringUtil::safeConvertToJson(QStringLiteral("[1,2]"));
  const auto broken = StringUtil::safeConvertToJson(QStringLiteral("{"));
  const auto object = StringUtil::safeConvertToJson(QStringLiteral(R"({"a":"价"})"));
  qInstallMessageHandler(previous);

  EXPECT_EQ(list, std::nullopt);
  EXPECT_EQ(broken, std::nullopt);
  ASSERT_TRUE(object);
  EXPECT_EQ((*object)["a"], "价");
  EXPECT_EQ(gMessages, (QStringList{QStringLiteral("[[1,2]] is not a json string."),
                                    QStringLiteral("[{] is not a json string.")}));
}

}  // namespace
}  // namespace qorvi::core
