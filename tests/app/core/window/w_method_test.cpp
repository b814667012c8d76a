// The JSON forms of window methods and events, and reading them back.
#include "app/core/window/w_method.h"

#include <gtest/gtest.h>

namespace {

using namespace qorvi;
using qorvi::window::WEvent;
using qorvi::window::WMethod;

TEST(WMethodTest, WritesNameDataGroupInOrderAndKeepsNullData) {
  const Json method = WMethod{"quoteModel", "main", nullptr}.toJson();
  EXPECT_EQ(method.dump(), R"({"name":"quoteModel","data":null,"group":"main"})");
  // An event with no data carries the empty text so every receiver gets a value.
  const Json event = WEvent{"theme_update", "common", nullptr}.toJson();
  EXPECT_EQ(event.dump(), R"({"name":"theme_update","data":"","group":"common"})");
  EXPECT_EQ(WEvent::fromJson(event).data, Json(""));
  const WEvent withData{"x", "g", Json{{"isDark", true}}};
  EXPECT_EQ(withData.toJson()["data"], (Json{{"isDark", true}}));
}

TEST(WMethodTest, ReadsBackTolerantly) {
  struct Case {
    const char* json;
    const char* name;
    const char* group;
    Json data;
  };
  const Case cases[] = {
      {R"({"name":"init","data":{"handle":"h"},"group":"ChangeNotifierShared"})", "init", "ChangeNotifierShared",
       Json{{"handle", "h"}}},
      {R"({"name":12,"group":true})", "12", "true", nullptr},
      {R"({"name":1.5,"group":null,"data":[1,2]})", "1.5", "", Json::array({1, 2})},
      {R"({"name":{"a":1},"group":["x"],"data":"t"})", "", "", "t"},
      {R"("not a map")", "", "", nullptr},
  };
  for (const Case& c : cases) {
    const Json json = Json::parse(c.json);
    const WMethod method = WMethod::fromJson(json);
    EXPECT_EQ(method.name, QString::fromUtf8(c.name)) << c.json;
    EXPECT_EQ(method.group, QString::fromUtf8(c.group)) << c.json;
    EXPECT_EQ(method.data, c.data) << c.json;
    EXPECT_EQ(WEvent::fromJson(json).name, method.name) << c.json;
  }
}

}  // namespace
