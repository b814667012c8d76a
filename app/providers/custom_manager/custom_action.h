// What the workspace store tells the workspace page of its tabs: a tab was
// opened (select it) or closed (select a neighbour).
#pragma once

#include <QtGlobal>
#include <variant>

namespace qorvi::providers::custom {

struct CustomOpenTabAction {
  qint64 tabId = 0;
  friend bool operator==(const CustomOpenTabAction&, const CustomOpenTabAction&) = default;
};

struct CustomCloseTabAction {
  qint64 tabId = 0;
  friend bool operator==(const CustomCloseTabAction&, const CustomCloseTabAction&) = default;
};

using CustomAction = std::variant<CustomOpenTabAction, CustomCloseTabAction>;

}  // namespace qorvi::providers::custom
