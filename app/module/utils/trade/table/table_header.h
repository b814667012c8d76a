// One column of the compact order and position tables.
#pragma once

#include <QString>

namespace qorvi::module::trade {

struct TableHeader {
  QString title;
  // The column's width; its data cells take the same width.
  double width = 0;
  // The header shows a sort arrow.
  bool sortable = false;
  // Header content to the left; else to the right.
  bool alignLeft = false;
};

}  // namespace qorvi::module::trade
