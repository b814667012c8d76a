// One tool icon of the workspace's tab bar: its picture, its colour (which may
// follow a state of the page), its action and the guide step that points at
// it.
#pragma once

#include "app/module/custom/guide/guide_type.h"

#include <QColor>
#include <QString>
#include <functional>
#include <optional>

class QWidget;

namespace qorvi::module::custom {

struct CustomMenuInfo {
  QString icon;
  double size = 18;
  std::function<QColor(const QWidget* context)> color;
  // None: the icon only shows.
  std::function<void(QWidget* context)> action;
  // The guide step anchored at the icon.
  std::optional<GuideType> guideStep;
};

}  // namespace qorvi::module::custom
