// One column of a desktop data table. The part that does not depend on the row
// type (field key, header, width, sorting, alignment, row colours) is what the
// painted table and the spreadsheet export read; DTColumnItemNew<T> adds the
// cell builder over rows of type T.
#pragma once

#include "app/module/utils/tables/table/table_item_data.h"

#include <QColor>
#include <QString>
#include <functional>
#include <optional>
#include <utility>

class QWidget;

namespace qorvi::module::tables {

// The build context of a header or a cell: the table widget (null headless).
using BuildContext = QWidget*;

struct DTColumnItem {
  // The column's field key: sorting, widths, colours and export exclusion.
  QString field;
  std::function<QString(BuildContext)> titleBuilder;
  double width = 88;
  // Set: a flexible column of this weight; `width` is then unused.
  std::optional<int> flex;
  bool sortEnable = false;
  DTItemAlign align = DTItemAlign::right;
  // The column's alternating row colours, or none.
  std::function<std::optional<std::pair<QColor, QColor>>(BuildContext, const QString& field)> bgColorBuilder;

  [[nodiscard]] QString title(BuildContext context) const { return titleBuilder ? titleBuilder(context) : QString(); }
};

template <class T>
struct DTColumnItemNew : DTColumnItem {
  std::function<TableItemData(BuildContext, int index, const T& item)> cellBuilder;
};

}  // namespace qorvi::module::tables
