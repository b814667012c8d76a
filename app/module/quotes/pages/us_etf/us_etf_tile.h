// One row of the US ETF list: its columns and what each cell shows, all from
// the regular session's snapshot.
#pragma once

#include "app/quote/data/quote_enums.h"
#include "app/quote/models/quote_model.h"

#include <QColor>
#include <QString>
#include <vector>

namespace qorvi::theme {
class AppTheme;
}

namespace qorvi::module::quotes {

struct USEtfTile {
  struct Cell {
    QString text;
    QColor color;
  };

  // The value columns, in order.
  [[nodiscard]] static const std::vector<quote::StockSortField>& fields();
  [[nodiscard]] static Cell cell(const quote::QuoteModel& model, quote::StockSortField field, const theme::AppTheme& theme);
};

}  // namespace qorvi::module::quotes
