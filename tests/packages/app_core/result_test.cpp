#include "app_core/request/result/result.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>

namespace qorvi::app_core {
namespace {

struct Error {
  int code = 0;
  QString text;
  [[nodiscard]] QString toString() const { return QStringLiteral("Error(%1)").arg(code); }
  friend bool operator==(const Error&, const Error&) = default;
};

using IntResult = Result<int, Error>;

template <typename F>
QString thrownMessage(F&& f) {
  try {
    f();
  } catch (const std::logic_error& e) {
    return QString::fromUtf8(e.what());
  }
  return QStringLiteral("nothing thrown");
}

TEST(Result, ReadingTheWrongSideFailsWithAPlainMessage) {
  const IntResult ok = Success(5);
  const IntResult bad = Failure(Error{7, QStringLiteral("x")});
  EXPECT_TRUE(ok.isSuccess());
  EXPECT_FALSE(ok.isFailure());
  EXPECT_EQ(ok.success(), 5);
  EXPECT_TRUE(bad.isFailure());
  EXPECT_EQ(bad.failure().code, 7);
  EXPECT_EQ(thrownMessage([&] { (void)bad.success(); }),
            QStringLiteral("Make sure that result [isSuccess] before accessing [success]"));
  EXPECT_EQ(thrownMessage([&] { (void)ok.failure(); }),
            QStringLiteral("Make sure that result [isFailure] before accessing [failure]"));
  EXPECT_EQ(thrownMessage([&] { (void)IntResult(Failure(Error{})).success(); }),
            QStringLiteral("Make sure that result [isSuccess] before accessing [success]"));
}

TEST(Result, MapTransformsOnlyASuccess) {
  const IntResult ok = Success(5);
  const Result<QString, Error> mapped = ok.map([](int v) { return QString::number(v * 2); });
  EXPECT_EQ(mapped.success(), QStringLiteral("10"));

  const Error error{3, QStringLiteral("refused")};
  const IntResult bad = Failure(error);
  int calls = 0;
  const Result<QString, Error> still = bad.map([&](int v) {
    ++calls;
    return QString::number(v);
  });
  EXPECT_EQ(calls, 0);
  ASSERT_TRUE(still.isFailure());
  EXPECT_EQ(still.failure(), error);

  EXPECT_THROW((void)ok.map([](int) -> int { throw std::runtime_error("formatter"); }), std::runtime_error);
}

TEST(Result, SuccessFAndFailureFChainOnOneResult) {
  int seenValue = 0;
  int seenError = 0;
  const IntResult ok = Success(4);
  const IntResult& same = ok.successF([&](int v) { seenValue = v; }).failureF([&](const Error& e) { seenError = e.code; });
  EXPECT_EQ(&same, &ok);
  EXPECT_EQ(seenValue, 4);
  EXPECT_EQ(seenError, 0);

  const IntResult bad = Failure(Error{9});
  bad.successF([&](int) { seenValue = -1; }).failureF([&](const Error& e) { seenError = e.code; });
  EXPECT_EQ(seenValue, 4);
  EXPECT_EQ(seenError, 9);
}

TEST(Result, EqualityByKindAndContents) {
  EXPECT_EQ(IntResult(Success(1)), IntResult(Success(1)));
  EXPECT_NE(IntResult(Success(1)), IntResult(Success(2)));
  EXPECT_EQ(IntResult(Failure(Error{1})), IntResult(Failure(Error{1})));
  EXPECT_NE(IntResult(Failure(Error{1})), IntResult(Failure(Error{2})));
  // Value and error of one type: the kind still tells them apart.
  using Same = Result<int, int>;
  EXPECT_NE(Same(Success(1)), Same(Failure(1)));
  EXPECT_TRUE(Same(Failure(1)).isFailure());
}

TEST(Result, TextForms) {
  EXPECT_EQ(IntResult(Success(5)).toString(), QStringLiteral("Success: 5"));
  EXPECT_EQ(IntResult(Failure(Error{7})).toString(), QStringLiteral("Failure: Error(7)"));
  EXPECT_EQ((Result<double, Error>(Success(12.0)).toString()), QStringLiteral("Success: 12.0"));
  EXPECT_EQ((Result<std::optional<QString>, Error>(Success(std::optional<QString>())).toString()),
            QStringLiteral("Success: null"));
  EXPECT_EQ((Result<bool, QString>(Failure(QStringLiteral("gone"))).toString()), QStringLiteral("Failure: gone"));
  EXPECT_EQ((Result<Json, Error>(Success(Json{{"a", 1}})).toString()), QStringLiteral("Success: {\"a\":1}"));
}

TEST(Result, MovesOutItsValue) {
  Result<std::unique_ptr<int>, Error> r = Success(std::make_unique<int>(3));
  std::unique_ptr<int> p = std::move(r).success();
  EXPECT_EQ(*p, 3);
}

}  // namespace
}  // namespace qorvi::app_core
