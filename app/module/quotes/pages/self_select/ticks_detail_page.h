// The order-book window's tick tab: the held ticks in 230-px columns of 30-px
// rows filling the panel, the newest at the bottom of the left-most column
// and older ones further right. The row of columns scrolls sideways (wheel,
// or dragging the thin bar that shows under the pointer); nearing its right
// end loads older ticks. Only the columns in view are painted, and pushes are
// drawn at most once per frame (60 a second).
#pragma once

#include "app/module/quotes/pages/self_select/ticks_detail_view_model.h"
#include "app/module/utils/ticks/tick_item.h"

#include <QElapsedTimer>
#include <QHash>
#include <QImage>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <memory>
#include <optional>

namespace qorvi::ui {
class BatchAssetSubscribe;
}

namespace qorvi::module::quotes {

class StockHandicapViewModel;

// The painted grid itself.
class TicksGridView final : public QWidget {
  Q_OBJECT

public:
  static constexpr int kLoadMoreThreshold = 50;
  static constexpr int kLoadMoreIntervalMs = 500;
  static constexpr int kFrameMs = 16;
  static constexpr int kFlashMs = 500;

  TicksGridView(TicksDetailViewModel& model, StockHandicapViewModel* handicap, QWidget* parent = nullptr);

  [[nodiscard]] int horizontalOffset() const { return _offset; }
  [[nodiscard]] int maxHorizontalOffset() const;
  // Scrolls sideways (clamped at both ends); near the right end it loads more.
  void setHorizontalOffset(int offset);
  // The model changed: the grid again and one repaint within the frame.
  void modelChanged();
  [[nodiscard]] int paints() const { return _paints; }
  // Columns painted by the last paint.
  [[nodiscard]] int paintedColumns() const { return _paintedColumns; }
  // The rectangle of the tile at (column, slot) in this widget.
  [[nodiscard]] QRectF tileRect(int column, int slot) const;
  [[nodiscard]] int loadMoreCalls() const { return _loadMoreCalls; }

protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;

private:
  void schedulePaint();
  void maybeLoadMore();
  [[nodiscard]] QRectF thumbRect() const;
  [[nodiscard]] std::optional<double> preClose() const;
  // A tile laid out and drawn once: a frame blits it (most of a tile's
  // paint is its glyphs, and a push moves every tile in view by one slot).
  // A tile is drawn directly the first two times it shows and kept as an
  // image from the third: under a fast tape most tiles leave the view within
  // two or three frames and an image would not pay for itself.
  struct Tile {
    std::shared_ptr<const table::CellElement> element;
    QImage image;
    int paints = 0;
  };
  Tile& tileOf(const TicksDetailViewModel::Held& held);

  TicksDetailViewModel& _model;
  QPointer<StockHandicapViewModel> _handicap;
  std::shared_ptr<ticks::TickRowTexts> _texts;
  QHash<qint64, Tile> _tiles;
  std::optional<double> _tilesPreClose;
  // The colours and scale the drawn tiles were made with.
  std::size_t _tilesLook = 0;
  int _offset = 0;
  bool _hovered = false;
  std::optional<int> _dragFrom;
  int _dragOffset = 0;
  QTimer _frame;
  // A repaint is asked and not yet painted: later changes wait for it.
  bool _paintPending = false;
  QElapsedTimer _sincePaint;
  QElapsedTimer _sinceLoadMore;
  std::optional<qint64> _flashSerial;
  QElapsedTimer _flash;
  int _paints = 0;
  int _paintedColumns = 0;
  int _loadMoreCalls = 0;
};

class TicksDetailPage final : public QWidget {
  Q_OBJECT

public:
  TicksDetailPage(TicksDetailViewModel& model, StockHandicapViewModel* handicap, QWidget* parent = nullptr);

  [[nodiscard]] TicksGridView* grid() const { return _grid; }
  [[nodiscard]] ui::BatchAssetSubscribe* subscription() const { return _subscribe; }

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  TicksDetailViewModel& _model;
  QPointer<TicksGridView> _grid;
  QPointer<ui::BatchAssetSubscribe> _subscribe;
};

// One view model for the symbol, living as long as the tab.
class TicksDetailContainer final : public QWidget {
  Q_OBJECT

public:
  TicksDetailContainer(QString symbol, StockHandicapViewModel* handicap, QWidget* parent = nullptr,
                       ticks::TradeListFetch fetch = ticks::defaultTradeListFetch());

  [[nodiscard]] TicksDetailViewModel& viewModel() const { return *_model; }
  [[nodiscard]] TicksDetailPage* page() const { return _page; }

private:
  TicksDetailViewModel* _model;
  TicksDetailPage* _page;
};

}  // namespace qorvi::module::quotes
