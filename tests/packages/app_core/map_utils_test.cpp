#include "app_core/utils/function_utils.h"
#include "app_core/utils/map_utils.h"

#include <gtest/gtest.h>

namespace qorvi::app_core {
namespace {

TEST(MapUtils, RemoveNullCleansNestedMapsKeepsLists) {
  const Json in = Json::parse(R"({"a": null, "b": {"c": null, "d": 1}, "e": [null], "f": 0})");
  EXPECT_EQ(json::dump(MapUtils::removeNull(in)), R"({"b":{"d":1},"e":[null],"f":0})");
  EXPECT_EQ(MapUtils::removeNull(Json::array({nullptr})), Json::array({nullptr}));
}

TEST(FunctionUtils, LetAppliesTheFunction) {
  EXPECT_EQ(let(20, [](int v) { return v + 1; }), 21);
}

}  // namespace
}  // namespace qorvi::app_core
