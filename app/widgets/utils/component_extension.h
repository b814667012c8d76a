// Wrappers that put a component inside a common layout or behaviour, so a
// screen writes `ComponentExtension::divided(row)` instead of a container of
// its own. Each takes the component over and answers what to place (the
// component itself when only its settings change).
#pragma once

#include "app_theme/text_style.h"

#include <QMarginsF>
#include <Qt>

class QWidget;

namespace qorvi::ui {

struct ComponentExtension final {
  ComponentExtension() = delete;

  // Takes the free space of its row or column (stretch 1, expanding).
  static QWidget* expanded(QWidget* child);
  // Placed at `alignment` within whatever space the wrapper is given.
  static QWidget* align(QWidget* child, Qt::Alignment alignment);
  // Mouse events pass through the component and its subtree while ignoring.
  static QWidget* ignorePointer(QWidget* child, bool ignoring = true);
  // The theme's primary text level with `style` over it, for the subtree.
  static QWidget* defaultTextStyle(QWidget* child, theme::TextStyle style);
  // A 0.5 primary-divider line laid over the component at `alignment`, inset
  // by `padding`; the component itself is not inset.
  static QWidget* divided(QWidget* child, Qt::Alignment alignment = Qt::AlignBottom | Qt::AlignRight,
                          QMarginsF padding = {});
};

}  // namespace qorvi::ui
