#include "statistic/click_event_message.h"

#include <gtest/gtest.h>

using namespace qorvi;
using namespace qorvi::statistic;

namespace {

std::string dumped(const Json& j) { return json::dump(j); }

}  // namespace

TEST(ClickEventMessage, MapHoldsDescriptionAndExtraOnlyWhenPresent) {
  EXPECT_EQ(dumped(ClickEventMessage(u"p"_qs, u"e"_qs, u"k"_qs).toMap()), R"({"page":"p","element":"e","key":"k"})");
  EXPECT_EQ(dumped(ClickEventMessage(u"p"_qs, u"e"_qs, u"k"_qs, u"d"_qs, Json{{"assetId", "x"}}).toMap()),
            R"({"page":"p","element":"e","key":"k","description":"d","extra":{"assetId":"x"}})");
}

// The map comes from remote configuration: only a well-formed event is kept.
TEST(ClickEventMessage, FromJsonNeedsThreeTexts) {
  const auto ok = ClickEventMessage::fromJson(Json::parse(R"({"key":"k","page":"p","element":"e","description":"d","extra":{"a":1}})"));
  ASSERT_TRUE(ok);
  EXPECT_EQ(*ok, ClickEventMessage(u"p"_qs, u"e"_qs, u"k"_qs, u"d"_qs, Json{{"a", 1}}));
  for (const char* bad : {R"({"page":"p","element":"e"})", R"({"page":"p","element":"e","key":3})",
                          R"({"page":null,"element":"e","key":"k"})", R"(["p","e","k"])", "null"}) {
    EXPECT_FALSE(ClickEventMessage::fromJson(Json::parse(bad))) << bad;
  }
  // A description or extra of the wrong type is left out rather than failing the event.
  const auto partial = ClickEventMessage::fromJson(Json::parse(R"({"page":"p","element":"e","key":"k","description":5,"extra":[1]})"));
  ASSERT_TRUE(partial);
  EXPECT_EQ(dumped(partial->toMap()), R"({"page":"p","element":"e","key":"k"})");
}

TEST(EventMessage, ExtrasSitBesideTheName) {
  EXPECT_EQ(dumped(EventMessage(u"hotkeyRegisterFailed"_qs, u"F5"_qs, Json{{"scope", "main"}}).toMap()),
            R"({"name":"hotkeyRegisterFailed","description":"F5","scope":"main"})");
  EXPECT_EQ(dumped(EventMessage(u"n"_qs).toMap()), R"({"name":"n"})");
}
