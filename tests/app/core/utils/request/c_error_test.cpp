#include "app/core/utils/request/c_error.h"

#include <gtest/gtest.h>

namespace qorvi::core {
namespace {

TEST(CError, ToJsonHasExactlyFourKeys) {
  const CError bare{.type = ErrorType::network};
  EXPECT_EQ(bare.toJson(), Json::parse(R"({"type":"ErrorType.network","code":null,"msg":null,"errType":"null"})"));

  const CError biz{.type = ErrorType::biz,
                   .code = QStringLiteral("20010"),
                   .msg = QStringLiteral("会话已失效"),
                   .errType = QStringLiteral("SESSION")};
  EXPECT_EQ(biz.toJson(),
            Json::parse(R"({"type":"ErrorType.biz","code":"20010","msg":"会话已失效","errType":"SESSION"})"));
}

TEST(CError, TextFormAndResults) {
  const CError error{.type = ErrorType::parser, .msg = QStringLiteral("数据解析异常")};
  EXPECT_EQ(error.toString(), QStringLiteral("CError(type: ErrorType.parser, code: null, msg: 数据解析异常, errType: null)"));
  const Result<int, CError> failed = Failure(error);
  EXPECT_EQ(failed.toString(), QStringLiteral("Failure: ") + error.toString());
  EXPECT_EQ(failed, (Result<int, CError>(Failure(error))));
  EXPECT_NE(failed, (Result<int, CError>(Failure(CError{.type = ErrorType::unknown}))));
}

}  // namespace
}  // namespace qorvi::core
