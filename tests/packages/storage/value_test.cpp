#include "storage/value.h"

#include <gtest/gtest.h>
#include <cmath>
#include <limits>

using namespace qorvi::storage;
using qorvi::Json;

namespace {

struct Quote {
  QString symbol;
  double price = 0;
  bool operator==(const Quote&) const = default;
};

struct Ranking {
  QStringList symbols;
  bool operator==(const Ranking&) const = default;
};

// Fixed-layout bytes: price (8 bytes) then the symbol's UTF-8.
QByteArray quoteBytes(const Quote& q) { return Value::fromDouble(q.price).bytes() + q.symbol.toUtf8(); }
std::optional<Quote> quoteFromBytes(QByteArrayView b) {
  if (b.size() < 8) {
    return std::nullopt;
  }
  auto price = Value(builtin::Double, b.first(8).toByteArray()).as<double>();
  return Quote{QString::fromUtf8(b.sliced(8)), *price};
}

class ValueAdapters : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(registerAdapter<Quote>(101, quoteBytes, quoteFromBytes).ok());
    ASSERT_TRUE(registerJsonAdapter<Ranking>(
                    102,
                    [](const Ranking& r) {
                      Json j = Json::array();
                      for (const QString& s : r.symbols) j.push_back(s.toStdString());
                      return Json{{"symbols", j}};
                    },
                    [](const Json& j) -> std::optional<Ranking> {
                      if (!j.contains("symbols")) return std::nullopt;
                      Ranking r;
                      for (const Json& s : j["symbols"]) r.symbols << qorvi::json::qstr(s);
                      return r;
                    })
                    .ok());
  }
  void TearDown() override {
    TypeRegistry::global().remove(101);
    TypeRegistry::global().remove(102);
  }
};

}  // namespace

TEST(Value, BuiltInsRoundTripAndKeepTheirType) {
  const auto check = [](const auto& v) {
    using T = std::decay_t<decltype(v)>;
    Result<Value> enc = Value::of(v);
    ASSERT_TRUE(enc.ok());
    EXPECT_TRUE(enc->template is<T>());
    Result<T> back = Value(enc->typeId(), enc->bytes()).template to<T>();
    ASSERT_TRUE(back.ok()) << back.error().message.toStdString();
    EXPECT_EQ(*back, v);
  };
  check(true);
  check(false);
  check(std::numeric_limits<qint64>::min());
  check(std::numeric_limits<qint64>::max());
  check(0.1 + 0.2);
  check(-0.0);
  check(QString::fromUtf8("腾讯控股 00700"));
  check(QString());
  check(QByteArray("\0\1\2\xff", 4));
  check(QStringList{});
  check(QStringList{QStringLiteral("00700.hk"), QString(), QString::fromUtf8("中\"文")});
  // Key order and the integer/real distinction of JSON survive.
  check(Json::parse(R"({"z":1,"a":100.0,"m":[null,true,"x"]})"));

  // A text handed over as UTF-8 is the same stored value as the QString.
  const QString text = QString::fromUtf8("港股 \"00700\" \xF0\x9F\x93\x88");
  EXPECT_EQ(Value::fromUtf8(text.toUtf8()), Value::fromString(text));
  EXPECT_EQ(Value::fromUtf8(text.toUtf8()).as<QString>(), text);

  EXPECT_TRUE(std::isnan(*Value::fromDouble(std::nan("")).as<double>()));
  EXPECT_EQ(Value::fromJson(Json::parse(R"({"z":1,"a":2})")).toDebugString(), QStringLiteral(R"({"z":1,"a":2})"));
}

TEST(Value, WrongTypeIsAMismatchNamingTheStoredValue) {
  const Value text = Value::fromString(QStringLiteral("abc"));
  Result<qint64> asInt = text.to<qint64>();
  ASSERT_FALSE(asInt.ok());
  EXPECT_EQ(asInt.error().code, Error::Code::TypeMismatch);
  EXPECT_TRUE(asInt.error().message.contains(QStringLiteral("abc")));
  EXPECT_FALSE(Value::fromInt(1).as<bool>());
  EXPECT_FALSE(Value::fromInt(1).as<double>());
  EXPECT_FALSE(Value().as<QString>());
  EXPECT_TRUE(Value().isNull());
  // An integer that does not fit the asked width is not silently cut.
  EXPECT_FALSE(Value::fromInt(qint64(1) << 40).as<int>());
  EXPECT_EQ(Value::fromInt(7).as<int>(), 7);
}

TEST(Value, MalformedBytesAreADecodeError) {
  EXPECT_EQ(Value(builtin::Int, "abc").to<qint64>().error().code, Error::Code::Decode);
  EXPECT_EQ(Value(builtin::StringList, "[1,2]").to<QStringList>().error().code, Error::Code::Decode);
  EXPECT_EQ(Value(builtin::Json, "{").to<Json>().error().code, Error::Code::Decode);
}

TEST_F(ValueAdapters, RegisteredTypesRoundTrip) {
  const Quote q{QStringLiteral("00700.hk"), 388.2};
  Result<Value> v = Value::of(q);
  ASSERT_TRUE(v.ok());
  EXPECT_EQ(v->typeId(), 101);
  EXPECT_TRUE(v->is<Quote>());
  EXPECT_FALSE(v->is<Ranking>());
  EXPECT_EQ(v->as<Quote>(), q);

  const Ranking r{{QStringLiteral("a"), QStringLiteral("b")}};
  Result<Value> rv = Value::of(r);
  ASSERT_TRUE(rv.ok());
  EXPECT_EQ(rv->typeId(), 102);
  EXPECT_EQ(rv->toDebugString(), QStringLiteral(R"({"symbols":["a","b"]})"));
  EXPECT_EQ(rv->as<Ranking>(), r);
  EXPECT_EQ(rv->to<Quote>().error().code, Error::Code::TypeMismatch);
  EXPECT_EQ(Value::fromInt(3).to<Quote>().error().code, Error::Code::TypeMismatch);
}

TEST_F(ValueAdapters, LaterRegistrationReplacesAndUnknownIdsAreReported) {
  const Value stored = *Value::of(Quote{QStringLiteral("x"), 1});
  // A second adapter under the same id takes over reading.
  ASSERT_TRUE(registerAdapter<Quote>(
                  101, quoteBytes,
                  [](QByteArrayView b) { return std::optional<Quote>(Quote{QStringLiteral("v2"), double(b.size())}); })
                  .ok());
  EXPECT_EQ(stored.as<Quote>()->symbol, QStringLiteral("v2"));

  TypeRegistry::global().remove(101);
  EXPECT_EQ(stored.to<Quote>().error().code, Error::Code::UnknownType);
  EXPECT_EQ(Value::of(Quote{}).error().code, Error::Code::UnknownType);
  EXPECT_EQ(stored.toDebugString(), QStringLiteral("<type 101, 9 bytes>"));

  EXPECT_FALSE(registerAdapter<Quote>(-3, quoteBytes, quoteFromBytes).ok());
}
