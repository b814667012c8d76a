#include "app/core/utils/request/resp_data.h"

#include <gtest/gtest.h>

namespace qorvi::core {
namespace {

TEST(RespData, CodeTakesTheTextFormOfAnyKind) {
  struct Case {
    const char* envelope;
    const char* code;
    bool success;
  };
  const Case cases[] = {
      {R"({"code":0})", "0", true},
      {R"({"code":"0"})", "0", true},
      {R"({})", "null", false},
      {R"({"code":null})", "null", false},
      {R"({"code":20010})", "20010", false},
      {R"({"code":"50000"})", "50000", false},
      {R"({"code":0.0})", "0.0", false},
      {R"({"code":true})", "true", false},
      {R"({"code":" 0"})", " 0", false},
  };
  for (const Case& c : cases) {
    const auto r = RespData::fromJson(Json::parse(c.envelope));
    ASSERT_TRUE(r.isSuccess()) << c.envelope;
    EXPECT_EQ(r.success().code, QString::fromUtf8(c.code)) << c.envelope;
    EXPECT_EQ(r.success().success(), c.success) << c.envelope;
  }
}

TEST(RespData, FieldsAndResultTakenAsTheyAre) {
  const auto r = responseFromJson(
      R"({"code":"1","msg":"余额不足","errType":null,"result":[1,{"a":null}],"extra":5})");
  ASSERT_TRUE(r.isSuccess());
  const RespData& d = r.success();
  EXPECT_EQ(d.msg, QStringLiteral("余额不足"));
  EXPECT_EQ(d.errType, std::nullopt);
  EXPECT_EQ(d.result, Json::parse(R"([1,{"a":null}])"));
  EXPECT_EQ(d.toJson(), Json::parse(R"({"code":"1","msg":"余额不足","errType":null,"result":[1,{"a":null}]})"));

  const auto nullResult = responseFromJson(R"({"code":0,"result":null})");
  ASSERT_TRUE(nullResult.isSuccess());
  EXPECT_EQ(nullResult.success().result, Json(nullptr));
  EXPECT_EQ(responseFromJson(R"({"code":0})").success().result, std::nullopt);
}

TEST(RespData, UnreadableEnvelopesAreParserFailures) {
  const char* bad[] = {
      R"({"code":"1","msg":5})",
      R"({"code":"1","errType":{}})",
      R"([{"code":0}])",
      R"("0")",
      R"({"code":0)",
      "",
      "\xff\xfe",
  };
  for (const char* text : bad) {
    const auto r = responseFromJson(QByteArrayView(text));
    ASSERT_TRUE(r.isFailure()) << text;
    EXPECT_EQ(r.failure().type, ErrorType::parser) << text;
    EXPECT_TRUE(r.failure().msg && !r.failure().msg->isEmpty()) << text;
  }
  EXPECT_TRUE(RespData::fromJson(Json(nullptr)).isFailure());
}

}  // namespace
}  // namespace qorvi::core
