// The one painted table engine. A GridView lays out, paints and hit-tests only
// the rows in view; each visible row is a row element (grid_row_element_p.h)
// that caches its cell rectangles and shaped texts until the row is marked
// dirty, and elements are reused as rows scroll.
//
// How a table plugs in:
//   1. Implement GridModel (rowCount, cell(row, column, out), headerCell) over
//      the owner's data; resolve column keys once per data change.
//   2. Describe columns, lines and colours in a GridSpec and hand both to the
//      view (setSpec, setModel). A data replacement calls reset(); one changed
//      row calls updateRow(row): a row out of view costs a comparison; a row in
//      view is compared cell by cell with the model on the next frame of the
//      window's frame clock (at most once per frame and never more than 60
//      times a second), and only the cells that differ are shaped again and
//      repainted. A paint draws only the rows and cells under its region.
//   3. Listen to tapped / doubleTapped / contextRequested (a GridHit: row,
//      column, hit part, cursor) and visibleRangeChanged (rows in view, after
//      the frame in which they changed: bind rows) and modelReset. Live quotes
//      for the rows in view: ui::VisibleQuoteSubscription::attach(view, ...).
//   4. Selection is a row index painted by the view (setSelectedRow); keys go
//      to keyHandler and travel on to the parent when it declines them.
// Only arbitrary components get real child widgets: a block under one row
// (setRowWidget), the footer and the empty view. Everything else is painted.
#pragma once

#include "app/widgets/table/flash_set.h"
#include "app/widgets/table/grid_cell.h"
#include "app/widgets/table/row_extents.h"
#include "clock/clock.h"

#include <QAbstractScrollArea>
#include <QHash>
#include <QImage>
#include <QStaticText>
#include <QPointer>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

class QPainter;

namespace qorvi::frame {
class FrameClock;
class Ticker;
}

namespace qorvi::theme {
class CustomColor;
class CustomFont;
struct Styles;
}  // namespace qorvi::theme

namespace qorvi::table {

class GridModel;
struct RowElement;
struct CellSlot;

struct GridColumn {
  enum class Sizing : unsigned char { fixed, flex, expand };
  Sizing sizing = Sizing::fixed;
  // Fixed: px. Flex: the factor is `flex`. Expand: the free width (rows that
  // do not scroll sideways only; else `width`).
  qreal width = 0;
  int flex = 1;
  // Body cell backgrounds cycled by row; empty: the row colour shows.
  std::vector<QColor> cellColors;
};

struct GridSpec {
  std::vector<GridColumn> columns;
  // Leading columns that stay in place while the rest scrolls sideways.
  int pinnedColumns = 0;
  bool scrollsSideways = true;
  // The rows' width when they do not scroll sideways; none: the view's width.
  std::optional<qreal> fixedWidth;

  qreal topBorder = 0;
  qreal headerHeight = 0;
  // The line under the header (drawn even with no header).
  qreal headerLine = 0;
  QColor headerColor;

  // Body rows: uniform, or by function; measured rows start at rowHeight and
  // only grow (growRow).
  qreal rowHeight = 0;
  std::function<qreal(int)> rowHeightOf;
  bool measuredRows = false;
  // Separator under each row; under the last one only with separatorAfterLast.
  qreal rowSeparator = 0;
  bool separatorAfterLast = false;
  // Which rows get their separator; none: all.
  std::function<bool(int)> separatorUnder;

  qreal leftBorder = 0;
  qreal columnDivider = 0;
  bool dividerAfterLast = true;
  QColor lineColor;
  QColor separatorColor;  // invalid: lineColor

  // Row backgrounds: rowColor when set, else zebra by row index.
  std::vector<QColor> zebra;
  std::function<QColor(int)> rowColor;
  std::optional<QColor> hoverColor;
  std::optional<QColor> selectColor;
  // The hover or select colour also covers cells with cellColors.
  bool overrideCells = true;
  Qt::CursorShape rowCursor = Qt::PointingHandCursor;

  // Painted under and over the header's cells (a header decoration, a fade).
  std::function<void(QPainter&, const QRectF& header)> headerUnderlay;
  std::function<void(QPainter&, const QRectF& header)> headerOverlay;
  // Paints a body row in place of its cells; false: the cells as usual.
  std::function<bool(QPainter&, const QRectF& row, int index)> rowPainter;

  // The thin bar of the sideways scroll along the bottom edge, shown while the
  // pointer is over the view (the theme's table style).
  bool sidewaysBar = false;
  // False inside an enclosing scroll view that moves the body: vertical wheel
  // turns go on to it.
  bool wheelScrollsBody = true;
};

class GridView : public QAbstractScrollArea {
  Q_OBJECT

public:
  explicit GridView(QWidget* parent = nullptr, clock::Clock& clock = clock::defaultClock());
  ~GridView() override;

  // Not owned; must outlive the view or be replaced first.
  void setModel(const GridModel* model);
  [[nodiscard]] const GridModel* model() const { return _model; }
  void setSpec(GridSpec spec);
  [[nodiscard]] const GridSpec& spec() const { return _spec; }

  // The data was replaced: row count, extents and every row anew. Flashes of
  // rows without identity are forgotten.
  void reset();
  // One row changed.
  void updateRow(int row);
  // Part of one row changed inside an element the model kept (the same
  // object, updated in place): only `part`, in the row's coordinates, is
  // repainted with the next frame.
  void updateRowPart(int row, const QRectF& part);
  // Rows were added to the model at its start (at 0) or its end (at the old
  // row count). The laid-out elements of the other rows stay with their rows
  // (a live list appends a row without laying out any other). With
  // keepInPlace, rows added in front move the offset by their height so the
  // rows in view stay where they are on screen.
  void insertRows(int at, int count, bool keepInPlace = true);
  // Rows were taken from the model's start (at 0) or its end; the same rules.
  void removeRows(int at, int count, bool keepInPlace = true);
  // In one change of the model, `dropFront` rows were taken from its start
  // and `appendBack` added at its end, the rows between staying the same
  // rows in the same order (a capped live list): what removeRows(0, …) then
  // insertRows(end, …) show, with one update of the scroll range (none when
  // it stays), the rows in view not checked again and only the appended rows
  // in view repainted.
  void rollRows(int dropFront, int appendBack, bool keepInPlace = true);
  // How a pulse's look changes while it runs: `animated` repaints its row
  // every frame; `steady` (one look throughout) only as it starts and ends.
  enum class PulseLook : unsigned char { animated, steady };
  // A row-wide state its elements paint (a new row's highlight), driven by
  // the frame clock for `duration` and keyed by the row's identity: it
  // follows its row through insertions and ends by itself, also when the row
  // is gone. Rows without identity cannot pulse. Its repaints come with the
  // window's next frame, with the other changes of that frame.
  void pulseRow(int row, std::chrono::milliseconds duration, PulseLook look = PulseLook::animated);
  // Ends every pulse at once (their rows repaint plain on the next frame).
  void endPulses();
  // Progress (0–1) of the row's pulse; none when it has none.
  [[nodiscard]] std::optional<double> pulseOf(const QString& identity) const;
  // Rows out of view pass here without work.
  [[nodiscard]] bool isRowInView(int row) const { return row >= _first && row <= _last; }
  // Measured rows: raises the row's height; true when it grew.
  bool growRow(int row, qreal height);

  void setSelectedRow(int row);
  [[nodiscard]] int selectedRow() const { return _selected; }
  [[nodiscard]] int hoveredRow() const { return _hover.isRow() ? _hover.row : -1; }
  [[nodiscard]] bool isPointerOver() const { return _pointerOver; }

  // Offsets of the body (vertical) and of the scrolled columns (sideways).
  [[nodiscard]] int verticalOffset() const { return _offsetY; }
  void setVerticalOffset(int offset);
  [[nodiscard]] int maxVerticalOffset() const { return _maxY; }
  // Lets the body be pulled down past its top by up to `px` (the vertical
  // offset then goes negative and the rows move down).
  void setTopSlack(int px);
  [[nodiscard]] int topSlack() const { return _topSlack; }
  [[nodiscard]] int horizontalOffset() const;
  void setHorizontalOffset(int offset);
  [[nodiscard]] int maxHorizontalOffset() const;
  // Height of the body (below the header and its line).
  [[nodiscard]] int bodyHeight() const;
  // Height of every row and the footer.
  [[nodiscard]] double contentHeight() const;
  [[nodiscard]] qreal bodyTop() const;
  [[nodiscard]] qreal contentWidth() const { return _contentWidth; }
  [[nodiscard]] const RowExtents& extents() const { return _extents; }

  // Viewport rectangles.
  [[nodiscard]] QRectF rowRect(int row) const;
  [[nodiscard]] QRectF cellRect(int row, int column) const;
  [[nodiscard]] QRectF headerCellRect(int column) const;
  [[nodiscard]] GridHit hitTest(QPointF point) const;
  // First and last row in view; (-1, -1) without rows.
  [[nodiscard]] std::pair<int, int> visibleRange() const { return {_first, _last}; }

  // A block under `row` (an expanded row's content), its height its size hint;
  // null removes it. Owned by the caller (reparented to the viewport).
  void setRowWidget(int row, QWidget* widget);
  void setFooterWidget(QWidget* widget);
  // Shown over the body while there are no rows.
  void setEmptyWidget(QWidget* widget);

  // The flashes painted under cells, keyed by the model's row identity.
  [[nodiscard]] FlashSet& flashes() { return _flashes; }
  // Notes a shown value; repaints on the frame clock while it flashes.
  bool noteValue(int row, int column, std::optional<double> value, const FlashLook& look);

  // A press on the body (or footer) takes the keyboard focus.
  void setFocusOnBodyPress(bool on) { _focusOnPress = on; }
  // A second tap on the same cell within this time after the first is a
  // double tap (the first is a tap at once). Default: the toolkit's
  // double-click interval.
  void setDoubleTapInterval(std::chrono::milliseconds interval) { _doubleTapInterval = interval; }
  [[nodiscard]] std::chrono::milliseconds doubleTapInterval() const { return _doubleTapInterval; }

  // Keys while the view has the focus: true when handled; unhandled keys go on
  // to the parent.
  std::function<bool(QKeyEvent*)> keyHandler;

  // Frames that repainted rows (bench and tests).
  [[nodiscard]] std::uint64_t flushCount() const { return _flushes; }
  // Rows laid out (cells read from the model) since the view was made.
  [[nodiscard]] std::uint64_t layoutCount() const { return _layouts; }
  // Times the header's cells were painted (the rest of its repaints copy
  // the kept image of it).
  [[nodiscard]] std::uint64_t headerPaintCount() const { return _headerPaints; }
  // Body cells painted since the view was made.
  [[nodiscard]] std::uint64_t cellPaintCount() const { return _cellPaints; }
  [[nodiscard]] clock::Clock& timeSource() const { return _clock; }

Q_SIGNALS:
  void tapped(const qorvi::table::GridHit& hit);
  void doubleTapped(const qorvi::table::GridHit& hit);
  // A right click released where it was pressed; `globalPos` is where it was pressed.
  void contextRequested(const qorvi::table::GridHit& hit, QPoint globalPos);
  void pressed(const qorvi::table::GridHit& hit);
  void hoverChanged(const qorvi::table::GridHit& hit);
  void visibleRangeChanged(int first, int last);
  // reset() ran: the rows may show other securities in the same range.
  void modelReset();
  void verticalScrolled(int offset, int previous);
  void horizontalScrolled(int offset);

protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool viewportEvent(QEvent* event) override;
  void changeEvent(QEvent* event) override;
  void showEvent(QShowEvent* event) override;

private:
  void relayoutColumns();
  void rebuildExtents();
  void updateScrollRanges();
  // The vertical range alone (what rows added or taken change); the scroll
  // bar is left alone when it holds already. `deferBar`: the bar takes range
  // and offset with the next frame (syncScrollBar).
  void updateVerticalRange(bool deferBar = false);
  // The bar takes the view's range and `value`, moving no rows.
  void syncScrollBar(int value);
  // A bar that was behind takes the range and `offset` (clamped), and the
  // rows move there from where the view shows them.
  void moveBarTo(int offset);
  // The body moved by (dx, dy) pixels: what shows and what repaints.
  void scrolledBy(int dx, int dy);
  void recomputeVisible();
  void placeSlots();
  // Puts every element holding a row in view at that row's slot after the
  // pool grew.
  void reseatPool();
  void requestFrame();
  void onFrame();
  // Moves the scrolled columns' pixels by `dx`; false when the view must
  // paint anew instead.
  bool scrollSideways(int dx);
  void setHover(const GridHit& hit);
  // Moves the elements, row widgets and selection by `delta` rows (rows below
  // 0 or from `count` on are dropped).
  void shiftRows(int delta, int count);
  [[nodiscard]] bool paintsByIndex() const;
  // After rows were added or taken: extents, ranges and the rows in view.
  // `rowsMoved`: rows in view may now be other rows (something changed in
  // front of them). `deferBar`: the scroll bar follows with the next frame.
  void rowsChanged(int offsetDelta, bool shifted, bool rowsMoved = true, bool deferBar = false);
  // Asks the viewport to repaint `r`; during a frame, with the frame's other
  // repaints.
  void invalidate(const QRect& r);
  void flushFrameRegion(const QRegion& region);
  void repaintRow(int row);
  void repaintCell(int row, int column);
  // Compares a stale row's cells with the model and repaints those that differ.
  void refreshRow(RowElement& element, int row);
  [[nodiscard]] RowElement& elementFor(int row);
  // Lays out the rows next to the view that are not (`dryRun`: only tells
  // whether there are such rows).
  bool layoutAhead(bool dryRun);
  void layoutElement(RowElement& element, int row);
  // Takes the model's cells that differ from the kept ones; their shaping is redone at paint.
  void takeChangedCells(RowElement& element, int row, const std::function<void(int column)>& changed);
  // Elides and shapes a text cell for the width of its column.
  void prepareText(CellSlot& slot, std::size_t column);
  [[nodiscard]] QColor rowBackground(int row) const;
  [[nodiscard]] std::optional<QColor> overrideColor(int row) const;
  [[nodiscard]] const QFont& fontFor(qreal pixelSize, int weight);
  [[nodiscard]] static quint64 fontKey(qreal pixelSize, int weight);
  // Whether the viewport's background is an opaque fill the view paints
  // itself (else the toolkit paints what lies under it).
  [[nodiscard]] bool fillsBackground() const;
  void paintBackground(QPainter& painter, const QRegion& region);
  void paintHeader(QPainter& painter);
  // The header's part of `region` from the kept image of the header (made
  // anew when its look changed or all of it is to repaint); false where
  // such an image would not show the same pixels (painted as before).
  bool copyKeptHeader(QPainter& painter, const QRegion& region, int headerBottom);
  void paintHeaderLine(QPainter& p);
  // `part`: the region of the row to paint; null paints all of it.
  void paintRow(QPainter& painter, RowElement& element, qreal top, const QRegion* part);
  void paintCells(QPainter& painter, RowElement& element, const QRectF& rowBox, bool header, const QRegion* part);
  void flushDividers(QPainter& painter);
  void paintSidewaysBar(QPainter& painter);
  [[nodiscard]] QRectF sidewaysThumb() const;
  [[nodiscard]] int columnAt(qreal x) const;
  [[nodiscard]] qreal columnLeft(int column) const;  // viewport x

  clock::Clock& _clock;
  const GridModel* _model = nullptr;
  GridSpec _spec;
  RowExtents _extents;
  // Column geometry in content coordinates.
  std::vector<qreal> _colLeft;
  std::vector<qreal> _colWidth;
  qreal _contentWidth = 0;
  qreal _pinnedRight = 0;
  int _pinned = 0;
  int _rowCount = 0;

  std::vector<std::unique_ptr<RowElement>> _pool;
  std::unique_ptr<RowElement> _header;
  QHash<quint64, QFont> _fonts;
  // Texts other than fitting figures, shaped and elided for a font (fontKey)
  // and a width (quarter pixels).
  struct ShapeKey {
    QString text;
    quint64 font = 0;
    long room = 0;
    friend bool operator==(const ShapeKey&, const ShapeKey&) = default;
    friend size_t qHash(const ShapeKey& k, size_t seed = 0) noexcept {
      return qHashMulti(seed, k.text, k.font, k.room);
    }
  };
  struct ShapedText {
    QStaticText text;
    QSizeF size;
  };
  static constexpr qsizetype kShapedTexts = 2048;
  QHash<ShapeKey, ShapedText> _shaped;

  int _first = -1;
  int _last = -1;
  int _reportedFirst = -2;
  int _reportedLast = -2;
  int _selected = -1;
  GridHit _hover;
  GridHit _press;
  // The pending right press: its cell and global position.
  std::optional<std::pair<GridHit, QPoint>> _secondaryPress;
  // The last tap, while a second one would make a double tap.
  std::optional<std::pair<GridHit, qint64>> _lastTap;
  std::chrono::milliseconds _doubleTapInterval;
  bool _pointerOver = false;
  bool _focusOnPress = false;
  int _topSlack = 0;
  // The vertical offset and range the view shows. The scroll bar holds them
  // too, except after rows rolled (a live list's push): it catches up with
  // the next frame, so pushes between two frames cost one set of its signals
  // and accessibility events, not one per push.
  int _offsetY = 0;
  int _minY = 0;
  int _maxY = 0;
  bool _barBehind = false;
  bool _syncingBar = false;
  bool _dirtyInView = false;
  bool _rangePending = true;
  int _lastVertical = 0;
  // Dragging the sideways bar: the pointer's x and offset at the press.
  std::optional<std::pair<qreal, int>> _barDrag;

  std::map<int, QPointer<QWidget>> _rowWidgets;
  QPointer<QWidget> _footer;
  QPointer<QWidget> _empty;

  // Resolved once per paint: the theme's tables and what the painter holds.
  struct PaintContext {
    const theme::Styles* styles = nullptr;
    const theme::CustomColor* palette = nullptr;
    const theme::CustomFont* font = nullptr;
    qint64 now = 0;
    const QFont* painterFont = nullptr;
    QRgb painterPen = 0;
    bool penSet = false;
  };
  PaintContext _paint;
  // While a frame collects its repaints: where they go.
  QRegion* _frameRegion = nullptr;
  // Column dividers of the rows painted so far, filled in one call.
  std::vector<QRect> _dividers;

  FlashSet _flashes;
  // The window's frame clock, taken with the first frame asked for.
  QPointer<frame::FrameClock> _frameClock;
  // The window `_frameClock` was taken for.
  QPointer<QWidget> _frameWindow;
  std::unique_ptr<frame::Ticker> _ticker;
  // While only held ripples live, the frame clock sleeps until the first ends.
  clock::Timer _flashWake;
  std::uint64_t _flushes = 0;
  std::uint64_t _layouts = 0;
  std::uint64_t _headerLayouts = 0;
  std::uint64_t _headerPaints = 0;
  std::uint64_t _cellPaints = 0;
  // What the kept header image shows: every input of its look.
  struct HeaderLook {
    int width = 0;
    int height = 0;
    qreal scale = 0;
    QImage::Format format = QImage::Format_Invalid;
    int offset = 0;
    int hoverColumn = -1;
    int hoverPart = -1;
    std::uint64_t layouts = 0;
    friend bool operator==(const HeaderLook&, const HeaderLook&) = default;
  };
  QImage _keptHeader;
  HeaderLook _keptHeaderLook;
  // An offset move that only follows rows added or taken in front: the
  // pixels on screen stay.
  bool _followingRows = false;
  struct Pulse {
    QString identity;
    // Its row as the view last knew it (followed through insertions and
    // removals); -1 after the data was replaced.
    int row = -1;
    qint64 start = 0;
    qint64 end = 0;
    bool steady = false;
    // A steady pulse's row was repainted in its pulsing look.
    bool shown = false;
  };
  // A few at a time (a live list pulses its newest row): a plain list.
  std::vector<Pulse> _pulses;
  [[nodiscard]] Pulse* findPulse(const QString& identity);
  [[nodiscard]] const Pulse* findPulse(const QString& identity) const;
};

}  // namespace qorvi::table
