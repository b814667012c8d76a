// Sizes of the sectioned list (GroupTableView): its loading spinner, where
// its loading and error views sit (a quarter of the list's height down) and
// the wheel's step. The same in every theme.
#pragma once

#include <QtGlobal>

namespace qorvi::theme {

struct GroupListStyle {
  qreal spinnerRadius = 16;
  int emptyTopDivisor = 4;
  int scrollStep = 24;
};

}  // namespace qorvi::theme
