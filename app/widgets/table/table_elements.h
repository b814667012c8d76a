// The painted header and cell elements the market, quote-list, IPO and
// watchlist tables put into their rows: the sort arrows, a column title with
// its sort state, a security's leading cell (name, market badge, code and the
// watchlist mark), and right-aligned text and number cells. Each is a
// CellElement for a GridView row; ElementWidget shows one alone.
#pragma once

#include "app/widgets/table/grid_cell.h"
#include "utils/enum_support.h"

#include <QFont>
#include <QObject>
#include <QStaticText>
#include <QString>
#include <functional>
#include <optional>

namespace qorvi::table {

QORVI_ENUM(ColumnSortType, DESC, ASC, NONE);

// DESC → ASC → NONE → DESC.
[[nodiscard]] ColumnSortType next(ColumnSortType type);

enum class SortDirection { ascend, descend, none };

// Two 4-px arrows in a 5 x 10 box, 2 px apart, the lower one upside down; the
// arrow of the direction in `primary`, the other in `tertiaryText`.
class SortIcon final : public CellElement {
public:
  explicit SortIcon(SortDirection direction) : _direction(direction) {}
  void paint(QPainter& painter, const QRectF& rect, const CellPaintState& state) const override;

private:
  SortDirection _direction;
};

class ColumnHeader final : public CellElement {
public:
  struct Options {
    QString title;
    bool sortable = false;
    std::optional<ColumnSortType> sortType;
    std::function<void(std::optional<ColumnSortType>)> onTap;
    std::function<void(std::optional<ColumnSortType>)> onSort;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    QMarginsF padding;
  };
  explicit ColumnHeader(Options options) : _o(std::move(options)) {}

  void paint(QPainter& painter, const QRectF& rect, const CellPaintState& state) const override;
  // The whole cell reacts, only when sortable.
  [[nodiscard]] int hitPart(const QRectF& rect, QPointF point) const override;
  [[nodiscard]] std::optional<Qt::CursorShape> cursor(int part) const override;
  // A click: onTap(current), then onSort(next of current, none without one).
  void click() const;

private:
  Options _o;
};

// Whether a security is in the user's watchlist, and when that changes. The
// watchlist provides it; until it does, no mark shows.
class WatchlistMembership : public QObject {
  Q_OBJECT

public:
  using QObject::QObject;
  [[nodiscard]] virtual bool contains(const QString& symbol) const = 0;

Q_SIGNALS:
  void changed();
};

// The engine's membership source; null: none.
[[nodiscard]] WatchlistMembership* watchlistMembership();
void setWatchlistMembership(WatchlistMembership* membership);

class RowHeader final : public CellElement {
public:
  RowHeader(QString name, QString symbol, std::optional<QMarginsF> padding = std::nullopt);
  void paint(QPainter& painter, const QRectF& rect, const CellPaintState& state) const override;
  [[nodiscard]] bool showsWatchlistMark() const;

private:
  QString _name;  // half-width already
  QString _symbol;
  QString _code;
  std::optional<QMarginsF> _padding;
  // The name and code shaped for the last width and fonts: rows that repaint
  // every frame (live lists) draw them without shaping again.
  struct Laid {
    qreal width = -1;
    QFont nameFont;
    QFont codeFont;
    QStaticText name;
    QStaticText code;
    qreal nameHeight = 0;
    qreal codeWidth = 0;
    qreal codeHeight = 0;
  };
  mutable Laid _laid;
};

class StringTableCell final : public CellElement {
public:
  StringTableCell(QString text, QColor color, QMarginsF padding = {})
      : _text(std::move(text)), _color(color), _padding(padding) {}
  void paint(QPainter& painter, const QRectF& rect, const CellPaintState& state) const override;

private:
  QString _text;
  QColor _color;
  QMarginsF _padding;
};

class ValueTableCell final : public CellElement {
public:
  struct Options {
    bool colorByValue = false;
    bool percent = false;
    int fractionDigits = 0;
    bool largeShort = false;
    bool signPrefix = false;
    std::optional<double> value;
    std::optional<double> compareValue;
    QMarginsF padding;
  };
  explicit ValueTableCell(Options options);
  void paint(QPainter& painter, const QRectF& rect, const CellPaintState& state) const override;
  [[nodiscard]] const QString& text() const { return _text; }
  // The colour it paints in under `palette`.
  [[nodiscard]] QColor color(const theme::CustomColor& palette) const;

private:
  Options _o;
  QString _text;
};

}  // namespace qorvi::table
