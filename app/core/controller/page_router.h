// A page target: its builder, the kind of arguments it takes and its
// transition. The handler given to the path router checks the arguments
// against that kind before the builder reads its parameters.
#pragma once

#include "app/core/controller/target.h"
#include "navigator/path_router.h"
#include "navigator/route_arguments.h"

#include <QCoro/QCoroTask>
#include <functional>

namespace qorvi::controller {

using navigator::RouteArguments;

// Makes the page from the route's arguments. A parameter that does not fit
// throws (RouteArgumentError) and the route shows its error page.
using PageBuilder = std::function<QWidget*(QWidget* parent, const RouteArguments& arguments)>;

enum class ArgumentKind {
  // The arguments must be a map (push gives an empty one when none is passed).
  map,
  // A map, or no arguments (then every parameter reads as absent).
  mapOrNone,
  // Whatever is given; the builder reads it as it wants, or not at all.
  any,
};

// The named options of Module::define.
struct PageOptions {
  std::optional<QString> description;
  std::optional<ExtData> extData;
  navigator::TransitionType transitionType = navigator::TransitionType::slideFromRight;
  navigator::TransitionBuilder transitionBuilder;
  ArgumentKind arguments = ArgumentKind::any;
};

class PageRouter final : public Target {
public:
  PageRouter(QString path, PageBuilder builder, ExtData extData, ArgumentKind arguments,
             navigator::TransitionType transitionType, navigator::TransitionBuilder transitionBuilder);

  [[nodiscard]] TargetKind kind() const override { return TargetKind::page; }
  [[nodiscard]] ArgumentKind argumentKind() const { return _arguments; }
  [[nodiscard]] navigator::TransitionType transitionType() const { return _transitionType; }
  [[nodiscard]] const navigator::TransitionBuilder& transitionBuilder() const { return _transitionBuilder; }

  // What the path router builds the page with.
  [[nodiscard]] navigator::RouteHandler handler() const;

  // Through the running controller (interceptors first); each yields the value
  // the page is popped with, nothing when an interceptor stopped it.
  // No arguments become an empty map.
  QCoro::Task<QVariant> push(RouteArguments arguments = {});
  QCoro::Task<QVariant> navigate(RouteArguments arguments = {});
  // Takes the place of the top page; the arguments go as given.
  QCoro::Task<QVariant> replace(RouteArguments arguments = {});

private:
  PageBuilder _builder;
  ArgumentKind _arguments;
  navigator::TransitionType _transitionType;
  navigator::TransitionBuilder _transitionBuilder;
};

}  // namespace qorvi::controller
