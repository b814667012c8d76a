// A compact table of ready-made cells: the first column stays put while the
// others scroll sideways, and a gap opens under one chosen row. Rows are
// painted; there is no widget per cell.
#pragma once

#include "app/module/utils/trade/table/table_items.h"

#include <QPointer>
#include <QWidget>
#include <functional>
#include <vector>

namespace qorvi::module::trade {

// The horizontal position of a table's scrolling columns, shared so that a
// header table follows its rows.
class TableScrollController final : public QObject {
  Q_OBJECT

public:
  explicit TableScrollController(QObject* parent = nullptr) : QObject(parent) {}

  [[nodiscard]] qreal offset() const { return _offset; }
  void jumpTo(qreal offset);

Q_SIGNALS:
  void offsetChanged(qreal offset);

private:
  qreal _offset = 0;
};

class SmallTable final : public QWidget {
  Q_OBJECT

public:
  // Every cell box is at least this high.
  static constexpr qreal kMinBoxHeight = 30;

  struct Params {
    std::vector<std::vector<STableItem>> rows;
    int activeIndex = -1;
    qreal placeHolderHeight = 0;
    std::function<void(int rowIndex)> onTap;
    // None: the table keeps a position of its own.
    QPointer<TableScrollController> scrollController;
    bool lockScroll = false;
    bool showDivider = false;
  };

  explicit SmallTable(Params params, QWidget* parent = nullptr);

  void setParams(Params params);
  [[nodiscard]] const Params& params() const { return _params; }
  // Puts new cells into the given rows of the same layout (same widths and
  // heights) and repaints those rows only.
  void replaceRows(std::vector<std::pair<int, std::vector<STableItem>>> rows);

  [[nodiscard]] qreal fixedWidth() const;
  [[nodiscard]] qreal scrollWidth() const;
  [[nodiscard]] qreal rowHeight(int row) const;
  // Top of row `row` (its gap box follows the row's cells).
  [[nodiscard]] qreal rowTop(int row) const;
  [[nodiscard]] qreal contentHeight() const;
  // The row under `y`, -1 for none.
  [[nodiscard]] int rowAt(qreal y) const;
  [[nodiscard]] qreal maxOffset() const;
  [[nodiscard]] qreal offset() const;

  [[nodiscard]] QSize sizeHint() const override;
  [[nodiscard]] QSize minimumSizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

private:
  void bindController();
  void scrollTo(qreal offset);
  void paintCell(QPainter& painter, const STableItem& item, const QRectF& box) const;

  Params _params;
  TableScrollController* _ownController = nullptr;
  QMetaObject::Connection _controllerConnection;
  std::optional<QPointF> _pressPos;
  qreal _pressOffset = 0;
  bool _dragged = false;
};

// Paints one cell's content into `box` (shared with the header of a list).
void paintTableCell(QPainter& painter, const STableCell& cell, const QRectF& box, const QColor& background);

}  // namespace qorvi::module::trade
