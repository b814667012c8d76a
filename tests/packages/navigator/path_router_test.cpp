#include "navigator/path_router.h"

#include <QLabel>
#include <gtest/gtest.h>

namespace qorvi::navigator {
namespace {

RouteHandler labelled(const QString& text) {
  return [text](QWidget* parent, const RouteArguments&) { return new QLabel(text, parent); };
}

TEST(PathRouter, MatchesByComponentsIgnoringOneLeadingSlash) {
  PathRouter router;
  router.define("quotes/asset_detail", labelled("detail"));
  router.define("main/", labelled("home"), TransitionType::none);
  router.define("/", labelled("root"));

  const struct {
    const char* path;
    const char* found;  // the definition's path, or null
  } cases[] = {
      {"quotes/asset_detail", "quotes/asset_detail"},
      {"/quotes/asset_detail", "quotes/asset_detail"},
      {"quotes/asset_detail/extra", nullptr},
      {"quotes", nullptr},
      {"Quotes/asset_detail", nullptr},
      {"main/", "main/"},
      {"/main/", "main/"},
      {"main", nullptr},
      {"/", "/"},
      {"", "/"},
      {"//quotes/asset_detail", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    const RouteDefinition* d = router.match(c.path);
    if (c.found == nullptr) {
      EXPECT_EQ(d, nullptr);
    } else {
      ASSERT_NE(d, nullptr);
      EXPECT_EQ(d->path, c.found);
    }
  }
  EXPECT_EQ(router.match("main/")->transitionType, TransitionType::none);
  EXPECT_EQ(router.match("quotes/asset_detail")->transitionType, TransitionType::slideFromRight);
  EXPECT_EQ(router.match("quotes/asset_detail")->duration, std::chrono::milliseconds(250));
}

TEST(PathRouter, FirstDefinitionUnderAPathWins) {
  PathRouter router;
  router.define("example/demo", labelled("first"));
  router.define("example/demo", labelled("second"));
  QWidget parent;
  auto* page = qobject_cast<QLabel*>(router.match("example/demo")->handler(&parent, {}));
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->text(), "first");
}

TEST(PathRouter, UnknownNamesGetTheNotFoundRoute) {
  PathRouter router;
  int notFound = 0;
  router.setNotFoundHandler([&notFound](QWidget* parent, const RouteArguments&) {
    ++notFound;
    return new QWidget(parent);
  });
  RoutePtr route = router.routeFor(RouteSettings{"nowhere/at_all", {}});
  ASSERT_TRUE(route);
  EXPECT_EQ(route->name(), "nowhere/at_all");
  EXPECT_TRUE(route->isPage());
  EXPECT_EQ(notFound, 0);  // built only when placed on a navigator
}

}  // namespace
}  // namespace qorvi::navigator
