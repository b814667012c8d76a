#include "navigator/path_router.h"

namespace qorvi::navigator {

namespace {

QWidget* emptyPage(QWidget* parent, const RouteArguments&) { return new QWidget(parent); }

RoutePtr makeRoute(const RouteDefinition& definition, const RouteSettings& settings) {
  RouteHandler handler = definition.handler ? definition.handler : RouteHandler(&emptyPage);
  return Route::page(
      settings,
      [handler = std::move(handler)](QWidget* parent, const RouteSettings& s) { return handler(parent, s.arguments); },
      definition.transitionType, definition.transitionBuilder, definition.duration);
}

}  // namespace

PathRouter::PathRouter() { _notFound.handler = &emptyPage; }
PathRouter::~PathRouter() = default;

QStringList PathRouter::components(const QString& path) {
  QStringView key(path);
  if (key.startsWith(QLatin1Char('/'))) {
    key = key.mid(1);
  }
  return key.toString().split(QLatin1Char('/'));
}

void PathRouter::define(const QString& path, RouteHandler handler, TransitionType transitionType,
                        TransitionBuilder transitionBuilder, std::chrono::milliseconds duration) {
  Node* node = &_root;
  for (const QString& component : components(path)) {
    std::unique_ptr<Node>& child = node->children[component];
    if (!child) {
      child = std::make_unique<Node>();
    }
    node = child.get();
  }
  node->definitions.push_back(
      RouteDefinition{path, std::move(handler), transitionType, std::move(transitionBuilder), duration});
}

const RouteDefinition* PathRouter::match(const QString& path) const {
  const Node* node = &_root;
  for (const QString& component : components(path)) {
    auto it = node->children.find(component);
    if (it == node->children.end()) {
      return nullptr;
    }
    node = it->second.get();
  }
  return node->definitions.empty() ? nullptr : &node->definitions.front();
}

void PathRouter::setNotFoundHandler(RouteHandler handler) { _notFound.handler = std::move(handler); }

RoutePtr PathRouter::routeFor(const RouteSettings& settings) const {
  const RouteDefinition* definition = match(settings.name);
  return makeRoute(definition != nullptr ? *definition : _notFound, settings);
}

RoutePtr PathRouter::notFoundRoute(const RouteSettings& settings) const { return makeRoute(_notFound, settings); }

RouteFactory PathRouter::generator() const {
  return [this](const RouteSettings& settings) { return routeFor(settings); };
}

}  // namespace qorvi::navigator
