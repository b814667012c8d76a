#include "app_core/utils/string_utils.h"

#include <gtest/gtest.h>

namespace qorvi::app_core {
namespace {

TEST(StringUtils, ToSBCNarrowsFullWidthForms) {
  const std::pair<QString, QString> cases[] = {
      {QStringLiteral("Ａ１（"), QStringLiteral("A1(")},
      {QStringLiteral("！～"), QStringLiteral("!~")},
      {QStringLiteral("a\u3000b"), QStringLiteral("a b")},
      {QStringLiteral("\u2500"), QStringLiteral("-")},
      {QStringLiteral("腾讯，控股"), QStringLiteral("腾讯,控股")},
      {QStringLiteral("\uFF5F"), QStringLiteral("\uFF5F")},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(toSBC(in), out) << in.toStdString();
}

}  // namespace
}  // namespace qorvi::app_core
