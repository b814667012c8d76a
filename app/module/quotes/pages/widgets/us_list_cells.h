// The pieces the US ranking and the US ETF list share: the name column
// (display name over market badge, code and watchlist mark), value cells that
// shrink their text to fit, the sortable header titles with the mark's flip
// rule, and the row tap that opens the security's detail page.
#pragma once

#include "app/core/enums/asset_target_type.h"
#include "app/quote/data/quote_enums.h"
#include "app/widgets/table/grid_cell.h"
#include "app/widgets/table/grid_view.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace qorvi::theme {
struct USListStyle;
}

namespace qorvi::module::quotes {

// The first column of a row: a security's name ("--" and nothing under it
// for a place not loaded yet), then its market badge, code and, while the
// security is in a watchlist, the mark "yijiazixuan.svg".
class USListNameCell final : public table::CellElement {
public:
  static inline const QString kMarkPath = QStringLiteral(":/assets/images/yijiazixuan.svg");

  USListNameCell(QString name, QString symbol);
  void paint(QPainter& painter, const QRectF& rect, const table::CellPaintState& state) const override;
  [[nodiscard]] bool showsMark() const;

private:
  QString _name;
  QString _symbol;
};

// The largest pixel size from `max` down to `min` at which `text` fits `width`.
[[nodiscard]] int fittedPixelSize(const QString& text, qreal width, int max, int min, int weight);

// A right-aligned value cell `width` wide in the list's value font.
[[nodiscard]] table::GridCell usValueCell(const QString& text, const QColor& color, qreal width,
                                          const theme::USListStyle& style);

// The marked column and order of a list header. A tap on the marked column
// turns its order; another column becomes marked, descending.
struct USListSortMark {
  quote::StockSortField field = quote::StockSortField::changeRate;
  quote::StockSortType type = quote::StockSortType::desc;
  void tap(quote::StockSortField on);
};

// A header title with its sort arrows: the order's arrow on the marked
// column, none on the others.
[[nodiscard]] table::GridCell usHeaderCell(const QString& title, std::optional<quote::StockSortType> marked,
                                           const theme::USListStyle& style);
// "名称代码" over the name column.
[[nodiscard]] table::GridCell usNameHeaderCell(const theme::USListStyle& style);
// The closing row's text under the last place.
void paintUSListNoMore(QPainter& painter, const QRectF& row, const theme::USListStyle& style);

// The table of a US list: the pinned name column, then value columns of
// these widths; header, rows and lines in the colours of `themed`'s theme.
[[nodiscard]] table::GridSpec usListSpec(const std::vector<qreal>& valueWidths, const QWidget* themed);

// Opens "/quotes/asset_detail" for `symbol`; `assetList` lets the page step
// through the list's securities.
void openUSListDetail(const QString& symbol, core::AssetTargetType targetType, const QStringList& assetList);

}  // namespace qorvi::module::quotes
