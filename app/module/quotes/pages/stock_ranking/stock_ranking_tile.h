// One row of the US stock ranking: its columns, their widths and what each
// cell shows for a place of the list in one trading phase. A place not
// loaded yet shows "--" everywhere.
#pragma once

#include "app/quote/data/quote_enums.h"
#include "app/quote/models/quote_model.h"

#include <QColor>
#include <QString>
#include <optional>
#include <vector>

namespace qorvi::theme {
class AppTheme;
}

namespace qorvi::module::quotes {

struct StockRankingTile {
  struct Cell {
    QString text;
    QColor color;
  };

  // The value columns, in order.
  [[nodiscard]] static const std::vector<quote::StockSortField>& fields();
  [[nodiscard]] static qreal widthOf(quote::StockSortField field);
  // The pre-market snapshot on the pre-market list, the after-hours one on
  // the after-hours list, the regular one otherwise.
  [[nodiscard]] static const quote::SnapshotModel* snapshotFor(const quote::QuoteModel& model,
                                                               std::optional<quote::USTradePhaseType> phase);
  [[nodiscard]] static Cell cell(const quote::QuoteModel* model, quote::StockSortField field,
                                 std::optional<quote::USTradePhaseType> phase, const theme::AppTheme& theme);
};

}  // namespace qorvi::module::quotes
