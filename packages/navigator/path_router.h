// Finds the route for a path: a tree keyed by "/"-separated path components,
// each node holding the routes defined under its path. A leading "/" is
// ignored; of several routes defined under one path the first wins; a path
// without a route gets the not-found handler.
#pragma once

#include "navigator/route.h"

#include <map>
#include <QString>
#include <chrono>
#include <functional>
#include <memory>
#include <vector>

namespace qorvi::navigator {

// Builds the page of a route from the arguments it is opened with.
using RouteHandler = std::function<QWidget*(QWidget* parent, const RouteArguments& arguments)>;

struct RouteDefinition {
  QString path;
  RouteHandler handler;
  TransitionType transitionType = TransitionType::slideFromRight;
  TransitionBuilder transitionBuilder;
  std::chrono::milliseconds duration = kDefaultTransitionDuration;
};

class PathRouter final {
public:
  PathRouter();
  ~PathRouter();
  PathRouter(const PathRouter&) = delete;
  PathRouter& operator=(const PathRouter&) = delete;

  void define(const QString& path, RouteHandler handler,
              TransitionType transitionType = TransitionType::slideFromRight,
              TransitionBuilder transitionBuilder = {},
              std::chrono::milliseconds duration = kDefaultTransitionDuration);

  // The first route defined under the path, or null.
  [[nodiscard]] const RouteDefinition* match(const QString& path) const;

  void setNotFoundHandler(RouteHandler handler);

  // A page route for the settings' name: the matched route, or the not-found one.
  [[nodiscard]] RoutePtr routeFor(const RouteSettings& settings) const;
  // The not-found route, whatever the name.
  [[nodiscard]] RoutePtr notFoundRoute(const RouteSettings& settings) const;

  // A route factory for navigators. The router must outlive the navigators using it.
  [[nodiscard]] RouteFactory generator() const;

  // The components a path is matched by ("/a/b" and "a/b" give a, b; "main/" gives main and the empty component).
  [[nodiscard]] static QStringList components(const QString& path);

private:
  struct Node {
    std::map<QString, std::unique_ptr<Node>> children;
    std::vector<RouteDefinition> definitions;
  };

  Node _root;
  RouteDefinition _notFound;
};

}  // namespace qorvi::navigator
