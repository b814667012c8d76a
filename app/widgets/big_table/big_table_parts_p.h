// What the two big tables share: the header cell element with its sort
// glyphs, the default body cell, and the pull-down header and load-more
// footer rows (the shared refresh row with the big table's sizes and texts).
#pragma once

#include "app/core/enums/sort_order.h"
#include "app/widgets/big_table/big_table_column.h"
#include "app/widgets/indicator/refresh_header.h"

#include <functional>
#include <optional>

namespace qorvi::theme {
struct BigTableStyle;
}

namespace qorvi::big_table::detail {

class HeaderCell final : public table::CellElement {
public:
  // `order`: the arrows' state, none when neither is active.
  HeaderCell(QString title, Qt::Alignment alignment, bool sortable, std::optional<core::Order> order)
      : _title(std::move(title)), _alignment(alignment), _sortable(sortable), _order(order) {}
  void paint(QPainter& painter, const QRectF& rect, const table::CellPaintState& state) const override;
  [[nodiscard]] int hitPart(const QRectF& rect, QPointF point) const override;
  [[nodiscard]] std::optional<Qt::CursorShape> cursor(int part) const override;

private:
  QString _title;
  Qt::Alignment _alignment;
  bool _sortable;
  std::optional<core::Order> _order;
};

// The body cell of a column for a row: the cell builder's, else the value as
// 16-px text in primaryText ("--" for an absent value).
[[nodiscard]] table::GridCell bodyCell(const TableColumn& column, const QVariantMap& row,
                                       const theme::BigTableStyle& style, const QMarginsF& padding = {});

// The order after a click on column `index` of a table sorted by
// (sortColumn, sortOrder): ASC → DESC → NONE → ASC; another column gives ASC.
[[nodiscard]] core::Order nextOrder(int index, int sortColumn, core::Order sortOrder);

// The refresh row's time of one turn: the big tables' rate in radians per ms.
[[nodiscard]] std::chrono::milliseconds loadingTurn(const theme::BigTableStyle& style);

class PullHeader final : public ui::detail::RefreshRow {
  Q_OBJECT

public:
  explicit PullHeader(QWidget* parent);
  [[nodiscard]] ui::RefreshStatus status() const { return _status; }
  void setStatus(ui::RefreshStatus status);

private:
  ui::RefreshStatus _status = ui::RefreshStatus::idle;
};

class LoadFooter final : public ui::detail::RefreshRow {
  Q_OBJECT

public:
  explicit LoadFooter(QWidget* parent);
  [[nodiscard]] ui::LoadStatus status() const { return _status; }
  void setStatus(ui::LoadStatus status);
  // A click while idle.
  std::function<void()> onRequest;

protected:
  void mouseReleaseEvent(QMouseEvent* event) override;

private:
  ui::LoadStatus _status = ui::LoadStatus::idle;
};

}  // namespace qorvi::big_table::detail
