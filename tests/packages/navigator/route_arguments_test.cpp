#include "navigator/route_arguments.h"

#include <gtest/gtest.h>

namespace qorvi::navigator {
namespace {

QVariantMap sample() {
  return QVariantMap{{"text", QStringLiteral("1")},
                     {"int", 7},
                     {"long", qint64(1) << 40},
                     {"real", 2.5},
                     {"flag", true},
                     {"list", QVariantList{QStringLiteral("a"), QStringLiteral("b")}},
                     {"mixed", QVariantList{QStringLiteral("a"), 1}},
                     {"null", QVariant::fromValue(nullptr)}};
}

// Each read either yields its value or refuses; nothing is converted between kinds.
TEST(RouteArguments, ReadsOnlyTheExactKind) {
  const RouteArguments args(sample());
  struct Case {
    const char* name;
    std::function<void()> read;
    bool fails;
  };
  const std::vector<Case> cases{
      {"text as text", [&] { EXPECT_EQ(args.get<QString>("text"), "1"); }, false},
      {"text as int", [&] { (void)args.get<int>("text"); }, true},
      {"int as int", [&] { EXPECT_EQ(args.get<int>("int"), 7); }, false},
      {"int widens to qint64", [&] { EXPECT_EQ(args.get<qint64>("int"), 7); }, false},
      {"qint64 as int", [&] { (void)args.get<int>("long"); }, true},
      {"int as double", [&] { (void)args.get<double>("int"); }, true},
      {"double as int", [&] { (void)args.get<int>("real"); }, true},
      {"bool as int", [&] { (void)args.get<int>("flag"); }, true},
      {"int as bool", [&] { (void)args.get<bool>("int"); }, true},
      {"missing required", [&] { (void)args.get<QString>("nothing"); }, true},
      {"null required", [&] { (void)args.get<QString>("null"); }, true},
      {"missing optional", [&] { EXPECT_FALSE(args.getOrNull<QString>("nothing").has_value()); }, false},
      {"null optional", [&] { EXPECT_FALSE(args.getOrNull<int>("null").has_value()); }, false},
      {"optional of another kind", [&] { (void)args.getOrNull<QString>("int"); }, true},
      {"default for missing", [&] { EXPECT_EQ(args.getOr<int>("nothing", 1), 1); }, false},
      {"default does not hide a wrong kind", [&] { (void)args.getOr<int>("text", 1); }, true},
      {"number from int", [&] { EXPECT_EQ(args.getNumberOrNull("int"), 7.0); }, false},
      {"number from real", [&] { EXPECT_EQ(args.getNumberOrNull("real"), 2.5); }, false},
      {"number from text", [&] { (void)args.getNumberOrNull("text"); }, true},
      {"list of texts", [&] { EXPECT_EQ(args.getListOrNull<QString>("list")->size(), 2); }, false},
      {"list with a stranger", [&] { (void)args.getListOrNull<QString>("mixed"); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.fails) {
      EXPECT_THROW(c.read(), RouteArgumentError);
    } else {
      EXPECT_NO_THROW(c.read());
    }
  }
}

TEST(RouteArguments, NoneMapAndOtherValues) {
  const RouteArguments none;
  EXPECT_TRUE(none.isNone());
  EXPECT_TRUE(RouteArguments::of(QVariant()).isNone());
  EXPECT_TRUE(RouteArguments::of(QVariant::fromValue(nullptr)).isNone());
  // "map or none": every parameter reads as absent, a required one fails.
  EXPECT_TRUE(none.mapOrEmpty().isEmpty());
  EXPECT_FALSE(none.getOrNull<QString>("a").has_value());
  EXPECT_THROW((void)none.get<QString>("a"), RouteArgumentError);
  // "map": no arguments is not a map.
  EXPECT_THROW((void)none.map(), RouteArgumentError);

  const RouteArguments text = RouteArguments::of(QStringLiteral("hello"));
  EXPECT_FALSE(text.isMap());
  EXPECT_EQ(text.as<QString>(), "hello");
  EXPECT_THROW((void)text.as<int>(), RouteArgumentError);
  EXPECT_THROW((void)text.mapOrEmpty(), RouteArgumentError);
  EXPECT_THROW((void)text.getOrNull<QString>("a"), RouteArgumentError);
  EXPECT_THROW((void)none.as<QString>(), RouteArgumentError);

  const RouteArguments empty{QVariantMap()};
  EXPECT_TRUE(empty.isMap());
  EXPECT_FALSE(empty.isNone());
  EXPECT_TRUE(empty.map().isEmpty());
}

TEST(RouteArguments, ErrorNamesTheParameterAndKinds) {
  const RouteArguments args(QVariantMap{{"captchaId", QStringLiteral("123")}});
  try {
    (void)args.get<int>("captchaId");
    FAIL() << "a text read as an integer";
  } catch (const RouteArgumentError& e) {
    EXPECT_TRUE(e.message().contains("captchaId"));
    EXPECT_TRUE(e.message().contains("QString"));
    EXPECT_TRUE(e.message().contains("int"));
  }
}

}  // namespace
}  // namespace qorvi::navigator
