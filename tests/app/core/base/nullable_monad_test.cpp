#include "app/core/utils/nullable_monad.h"

#include <QString>
#include <gtest/gtest.h>
#include <optional>

namespace qorvi::core {
namespace {

TEST(FlatMap, AbsentStaysAbsentWithoutCallingPresentGivesTheResult) {
  int calls = 0;
  const std::optional<QString> none;
  const auto empty = flatMap(none, [&](const QString& s) {
    ++calls;
    return s.size();
  });
  EXPECT_FALSE(empty.has_value());
  EXPECT_EQ(calls, 0);

  EXPECT_EQ(flatMap(std::optional<QString>("700.hk"), [](const QString& s) { return s.size(); }), 6);
  // A function that may itself give nothing is not wrapped twice.
  const auto code = flatMap(std::optional<QString>("AAPL"), [](const QString& s) -> std::optional<QString> {
    return s.contains('.') ? std::optional(s.section('.', 0, 0)) : std::nullopt;
  });
  static_assert(std::is_same_v<decltype(code), const std::optional<QString>>);
  EXPECT_FALSE(code.has_value());
}

}  // namespace
}  // namespace qorvi::core
