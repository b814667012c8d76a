// The rank cards' list: one painted widget per card whose rows are elements,
// not widgets. A row lays its cells out once per value change, paints and
// answers hit tests; the list owns input, scrolling is the page's.
//
// Every row follows the snapshots of its security: a push is merged into
// the row's item, compared with the old one by the ranked value, and only
// that row is marked stale. Once per frame of the window's frame clock the
// list renders its stale rows again, lays out only the cells that now show
// something else and repaints only their texts. A rise or fall flashes the
// row: a gradient in the rise or fall colour to an opacity of 0.2 over 2 s,
// then back over 2 s; a new push restarts it. The whole row repaints for its
// flash only when the flash's alpha as drawn (8 bits) has changed. A list
// off screen does no frame work; shown again it renders what changed.
//
// Each row is registered once: through the page's ObserverCollection when
// the list sits under one (so hiding the market tab withdraws it), directly
// otherwise.
#pragma once

#include "app/module/_main/pages/market/render_util.h"
#include "app/module/utils/market/observer_collection.h"
#include "app/quote/models/snapshot_model.h"
#include "app/quote/socket/socket_observer.h"
#include "app_theme/market_rank_style.h"

#include <QFont>
#include <QGlyphRun>
#include <QPixmap>
#include <QRegion>
#include <QStaticText>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace qorvi::clock {
class Clock;
}
namespace qorvi::frame {
class Ticker;
}
namespace qorvi::ui {
class LoadingIndicator;
}
namespace qorvi::table {
class CellElement;
struct CellPaintState;
}

namespace qorvi::module::main2::market {

// What a card tells its list about its rows.
template <class T>
struct RankListSpec {
  std::function<RankRowContent(const QWidget* context, const T& item)> renderItem;
  std::function<QString(const T& item)> getSymbol;
  // The symbols a row follows; none: its own symbol.
  std::function<QStringList(const T& item)> getSymbols;
  std::function<T(const quote::SnapshotModel& snapshot, const T& old)> mergeSnapshot;
  // > 0: the ranked value rose; < 0: it fell; 0: unchanged.
  std::function<int(const T& now, const T& old)> compare;
};

// One row: its security, its flash and its laid-out cells.
class RankRow : public quote::SocketObserver {
public:
  RankRow(QString symbol, QStringList symbols);
  ~RankRow() override;

  [[nodiscard]] const QString& symbol() const { return _symbol; }
  [[nodiscard]] const QStringList& symbols() const { return _symbols; }

  [[nodiscard]] std::vector<quote::Subscriber> subscribeContent() const override;
  void onQuoteChanged(const quote::Dispatcher& dispatcher) override;

  // Merges one snapshot of a followed symbol; the comparison's result.
  int handleSnapshot(const quote::SnapshotModel& snapshot);
  [[nodiscard]] virtual RankRowContent render(const QWidget* context) const = 0;

  // Flash: restarted by every change of the ranked value.
  void startFlash(bool rise, qint64 nowMs);
  [[nodiscard]] double flashOpacity(qint64 nowMs) const;
  // The flash's alpha as drawn, 0–255; 0: nothing to draw.
  [[nodiscard]] int flashLevel(qint64 nowMs) const;
  [[nodiscard]] bool flashing(qint64 nowMs) const;
  [[nodiscard]] bool isRise() const { return _isRise; }

  // The list's: told after every merged push with the comparison's result.
  std::function<void(RankRow& row, int compared)> onChanged;
  module::market::ObserverRegistration registration;

  // Cells as last rendered; stale: the value changed since.
  RankRowContent content;
  bool stale = true;
  // The cells' places, and for which width (-1: place them again).
  std::vector<QRectF> cellRects;
  qreal laidOutWidth = -1;
  // Where the row's pixels differ from what was painted since the list last
  // asked for a repaint: the boxes of texts that changed.
  QRegion damage;
  // The flash level the list last repainted the whole row for; a paint of
  // some cells only draws the flash at this level, as the rest of the row.
  int flashLevelShown = 0;
  // The cells' texts shaped and placed for that width: a frame only draws them.
  struct LaidText {
    // Figures (digits, signs, points) as glyphs of the font itself, placed
    // without shaping; any other text shaped as a static text.
    std::optional<QGlyphRun> glyphs;
    QStaticText text;
    QString shown;
    QFont font;
    QColor color;
    QPointF at;  // top left
    QRectF box;  // the line's box, what a change of it repaints
  };
  // Per cell, its lines.
  std::vector<std::vector<LaidText>> cellTexts;
  // The name cell as last painted onto pixels, and what it showed then.
  struct ElementPicture {
    QString key;
    QSizeF size;
    qreal ratio = 0;
    bool mark = false;
    int generation = -1;
    QPixmap pixmap;
  };
  ElementPicture elementPicture;

protected:
  virtual int merge(const quote::SnapshotModel& snapshot) = 0;

private:
  QString _symbol;
  QStringList _symbols;
  qint64 _flashStart = -1;
  bool _isRise = true;
};

template <class T>
class ListRow final : public RankRow {
public:
  ListRow(std::shared_ptr<const RankListSpec<T>> spec, T item, QStringList symbols)
      : RankRow(spec->getSymbol(item), std::move(symbols)), _spec(std::move(spec)), _item(item), _value(std::move(item)) {}

  [[nodiscard]] const T& value() const { return _value; }
  // A new item from the list replaces the merged value only when it differs
  // from the item handed in last time.
  bool setItem(T item) {
    if (item == _item) return false;
    _item = item;
    _value = std::move(item);
    stale = true;
    return true;
  }
  void setSpec(std::shared_ptr<const RankListSpec<T>> spec) {
    _spec = std::move(spec);
    stale = true;
  }
  [[nodiscard]] RankRowContent render(const QWidget* context) const override { return _spec->renderItem(context, _value); }

protected:
  int merge(const quote::SnapshotModel& snapshot) override {
    T next = _spec->mergeSnapshot(snapshot, _value);
    const int r = _spec->compare(next, _value);
    _value = std::move(next);
    return r;
  }

private:
  std::shared_ptr<const RankListSpec<T>> _spec;
  T _item;
  T _value;
};

class RankListView final : public QWidget {
  Q_OBJECT

public:
  // `clock` null: the default clock (the flash's time).
  explicit RankListView(QWidget* parent = nullptr, clock::Clock* clock = nullptr);
  ~RankListView() override;

  // Rows keep their merged values while the list hands them equal items; a
  // row whose symbol leaves the list goes with its registration.
  template <class T>
  void setData(const std::vector<T>& data, std::shared_ptr<const RankListSpec<T>> spec) {
    std::vector<const RankRow*> before;
    before.reserve(_rows.size());
    for (const auto& row : _rows) before.push_back(row.get());
    std::vector<std::unique_ptr<RankRow>> next;
    next.reserve(data.size());
    for (const T& item : data) {
      const QString key = spec->getSymbol(item);
      std::unique_ptr<RankRow> kept = takeRow(key);
      if (auto* row = dynamic_cast<ListRow<T>*>(kept.get())) {
        row->setSpec(spec);
        row->setItem(item);
        next.push_back(std::move(kept));
        continue;
      }
      const QStringList symbols = spec->getSymbols ? spec->getSymbols(item) : QStringList{key};
      next.push_back(std::make_unique<ListRow<T>>(spec, item, symbols));
    }
    adoptRows(std::move(next), before);
  }

  void setLoading(bool loading);
  void setExpandRows(bool expand);
  void setOnMoreTap(std::function<void()> onMoreTap) { _onMoreTap = std::move(onMoreTap); }
  // Replaces the route to the security's detail page (tests, previews).
  void setOnRowTap(std::function<void(const QString& symbol, const QStringList& assetList)> onRowTap) {
    _onRowTap = std::move(onRowTap);
  }

  [[nodiscard]] int rowCount() const { return static_cast<int>(_rows.size()); }
  [[nodiscard]] RankRow& rowAt(int index) const { return *_rows[static_cast<std::size_t>(index)]; }
  [[nodiscard]] bool loading() const { return _loading; }
  [[nodiscard]] QStringList assetList() const;
  [[nodiscard]] QRectF rowRect(int index) const;
  [[nodiscard]] QRectF footerRect() const;
  // The texts of a row's cells as laid out, line by line (name cells: the symbol).
  [[nodiscard]] QStringList rowTexts(int index);
  // Colours of the row's lines as laid out.
  [[nodiscard]] std::vector<QColor> rowColors(int index);
  // Frames that repainted at least one row.
  [[nodiscard]] int repaintFrames() const { return _repaintFrames; }

  [[nodiscard]] QSize sizeHint() const override;
  [[nodiscard]] QSize minimumSizeHint() const override;

  // Opens the security's detail page from a row.
  static void openAssetDetail(const QString& symbol, const QStringList& assetList);

protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  bool event(QEvent* event) override;

private:
  [[nodiscard]] std::unique_ptr<RankRow> takeRow(const QString& symbol);
  // `before`: the rows as they were, in order. The same rows in the same
  // order repaint only what their new values change.
  void adoptRows(std::vector<std::unique_ptr<RankRow>> rows, const std::vector<const RankRow*>& before);
  void startTicker();
  void registerRows(bool again);
  void rowChanged(RankRow& row, int compared);
  void onFrame();
  // Renders a stale row, keeps the cells that show the same and lays out the
  // others (every cell on a new width or shape); what changed goes into the
  // row's damage.
  void ensureLaidOut(RankRow& row, const QRectF& rect);
  void layOutCell(RankRow& row, std::size_t cell);
  void paintRow(QPainter& p, int index, qint64 nowMs, const QRegion& region);
  void paintElement(QPainter& p, RankRow& row, std::size_t cell, const table::CellPaintState& state);
  void updateEmptyBlock();
  [[nodiscard]] int rowAtPoint(QPointF point) const;
  [[nodiscard]] qreal rowHeight() const;
  [[nodiscard]] clock::Clock& clock() const;

  clock::Clock* _clock;
  theme::MarketRankStyle _style;
  // Bumped by a theme change: every kept name picture is out of date.
  int _pictureGeneration = 0;
  qreal _paintRatio = 1;
  bool _paintingOnScreen = false;
  std::vector<std::unique_ptr<RankRow>> _rows;
  std::unique_ptr<frame::Ticker> _ticker;
  ui::LoadingIndicator* _spinner = nullptr;
  QWidget* _empty = nullptr;
  std::function<void()> _onMoreTap;
  std::function<void(const QString&, const QStringList&)> _onRowTap;
  bool _loading = false;
  bool _expandRows = false;
  bool _registerPending = false;
  int _pressedRow = -2;  // -1: the footer
  int _repaintFrames = 0;
};

}  // namespace qorvi::module::main2::market
