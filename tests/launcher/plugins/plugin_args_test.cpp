#include "launcher/plugins/plugin_args.h"

#include <gtest/gtest.h>

using namespace qorvi::launcher;
using qorvi::host::json;

namespace {

TEST(PluginArgs, HostileValuesReadAsAbsent) {
  const json a = json::parse(R"({"n": 3, "r": 3.0, "half": 2.5, "huge": 1e20, "neg": -7, "big": 18446744073709551615,
                                 "s": "x", "b": true, "nil": null, "list": ["a", 1, null, "b"]})");
  EXPECT_EQ(args::integer(a, "n"), 3);
  EXPECT_EQ(args::integer(a, "r"), 3);
  EXPECT_EQ(args::integer(a, "neg"), -7);
  EXPECT_EQ(args::integer(a, "half"), std::nullopt);
  EXPECT_EQ(args::integer(a, "huge"), std::nullopt);
  EXPECT_EQ(args::integer(a, "big"), std::nullopt);
  EXPECT_EQ(args::integer(a, "s"), std::nullopt);
  EXPECT_EQ(args::number(a, "half"), 2.5);
  EXPECT_EQ(args::number(a, "b"), std::nullopt);
  EXPECT_EQ(args::string(a, "n"), std::nullopt);
  EXPECT_EQ(args::boolean(a, "n"), std::nullopt);
  EXPECT_EQ(args::stringOr(a, "nil", QStringLiteral("fallback")), QStringLiteral("fallback"));
  EXPECT_EQ(args::stringList(a, "list"), (QStringList{"a", "b"}));
  EXPECT_TRUE(args::stringList(a, "s").isEmpty());
  for (const json& notAMap : {json(nullptr), json::array({1}), json("n"), json(5)}) {
    EXPECT_EQ(args::find(notAMap, "n"), nullptr);
    EXPECT_EQ(args::intOr(notAMap, "n", -1), -1);
  }
}

}  // namespace
