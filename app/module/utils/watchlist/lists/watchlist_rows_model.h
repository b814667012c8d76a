// The rows of a watchlist list as its GridView reads them: one element per
// row (a security's WatchlistTile or a fund's WatchlistTile4Fund), built when
// the row's content changed and kept until then, so an update of one row
// shapes and repaints that row only. Holds the flash state of each security
// and the mini series of each one's intraday chart.
#pragma once

#include "app/module/utils/watchlist/lists/mini_series_cache.h"
#include "app/module/utils/watchlist/lists/watchlist_tile.h"
#include "app/module/utils/watchlist/models/asset_model.h"
#include "app/quote/utils/quote_helper.h"
#include "app/widgets/table/grid_model.h"

#include <QHash>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <vector>

namespace qorvi::clock {
class Clock;
}

namespace qorvi::module::watchlist {

class WatchlistRowsModel final : public table::GridModel {
public:
  struct Flags {
    bool tradeLogin = false;
    bool tagHidden = false;
    bool changeBackgroundHidden = false;
    bool timeSharingHidden = false;
  };

  // `context` gives the theme and the locale the rows are drawn in.
  WatchlistRowsModel(QWidget* context, clock::Clock& clock);

  // New rows (a load or a re-sort). A security seen before keeps its flash
  // state; a new one starts from its current last price, so it does not flash.
  void setRows(std::vector<AssetModel> rows);
  [[nodiscard]] const std::vector<AssetModel>& rows() const { return _rows; }
  void setFlags(Flags flags);
  [[nodiscard]] const Flags& flags() const { return _flags; }
  // Whether a security's row shows the delayed-quote mark.
  void setDelayTest(std::function<bool(const QString&)> test) { _isDelay = std::move(test); }
  // Whether a security's row shows the position mark (the positions group holds it).
  void setPositionTest(std::function<bool(const QString&)> test) { _hasPosition = std::move(test); }

  [[nodiscard]] int rowCount() const override { return static_cast<int>(_rows.size()); }
  void cell(int row, int column, table::GridCell& out) const override;
  // The security of a quote row; empty for a fund row (it has no live quote).
  [[nodiscard]] QString rowIdentity(int row) const override;
  [[nodiscard]] QString symbolAt(int row) const;
  [[nodiscard]] bool isFundRow(int row) const;
  [[nodiscard]] int rowOf(const QString& symbol) const;
  // The quote commands a row's security needs, by its kind.
  [[nodiscard]] std::vector<quote::MessageReqCmd> commandsOf(int row) const;

  // A push for `symbol` landed in its quote model: runs the flash step and
  // marks the row to be built again. The row, or -1.
  int onQuoteChanged(const QString& symbol);
  // What a push changed in the look of its row: nothing, only the price and
  // change figures (the row's element kept and updated in place), or more.
  enum class PushChange { none, figures, row };
  struct Pushed {
    int row = -1;
    PushChange change = PushChange::none;
  };
  // The same as onQuoteChanged for a live list, which repaints by the answer:
  // a built row is worked out again at once and compared with what it shows.
  Pushed applyPush(const QString& symbol);
  // The rows whose flash ended by now, marked to be built again.
  std::vector<int> takeEndedFlashes();
  // The earliest running flash's end (monotonic ms); 0: none.
  [[nodiscard]] qint64 nextFlashEnd() const;
  [[nodiscard]] const RowFlash* flashOf(const QString& symbol) const;

  void invalidate(int row);
  void invalidateAll();
  // The row's element, built when needed.
  [[nodiscard]] std::shared_ptr<const WatchlistTile> element(int row) const;

private:
  [[nodiscard]] std::shared_ptr<WatchlistTile> build(int row) const;
  [[nodiscard]] TileContent stockContent(const quote::QuoteModel& model) const;
  [[nodiscard]] TileContent fundContent(const quote::FundModel& model) const;

  QPointer<QWidget> _context;
  clock::Clock& _clock;
  std::vector<AssetModel> _rows;
  QHash<QString, int> _rowOf;
  Flags _flags;
  std::function<bool(const QString&)> _isDelay;
  std::function<bool(const QString&)> _hasPosition;
  QHash<QString, RowFlash> _flash;
  mutable MiniSeriesCache _series;
  mutable std::vector<std::shared_ptr<WatchlistTile>> _elements;
};

}  // namespace qorvi::module::watchlist
