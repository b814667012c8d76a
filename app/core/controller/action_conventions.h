// How the route tables' actions treat the window they act on and their own
// failures. An action that opens a dialog or a window takes the navigator
// context: the root navigator of the window (through the global key).
//  - needs context: does nothing (answers null) while there is none;
//  - requires context: fails while there is none;
//  - guarded: every failure of the action's own steps is logged at debug
//    level and the action ends quietly with null.
#pragma once

#include "app/core/controller/action.h"

#include <QPointer>
#include <QWidget>

namespace qorvi::controller {

// The root navigator of this window, or null before it is built.
[[nodiscard]] QWidget* navigatorContext();

using ContextActionCallback = std::function<QCoro::Task<QVariant>(QWidget* context, QVariantMap arguments)>;

[[nodiscard]] ActionCallback needsContext(ContextActionCallback callback);
[[nodiscard]] ActionCallback requiresContext(ContextActionCallback callback);
[[nodiscard]] ActionCallback guarded(ActionCallback callback);

// Thrown by a requires-context action run without a navigator.
class MissingContextError final : public std::runtime_error {
public:
  MissingContextError() : std::runtime_error("no navigator context") {}
};

}  // namespace qorvi::controller
