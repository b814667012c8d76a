// The view model of the stock position table: the current trading account's
// positions under a market tab and a stock filter, sorted locally, with live
// figures from the quote cache.
//
// Every change that rebuilds the rows (a notification of the account or
// trading state, a tab, a stock choice, a refresh) is one load of the table
// base and takes its generation ticket: the quote fetch it awaits may finish
// late, and then its rows are dropped in favour of the newer load's. A quote
// push recomputes only its rows' figures (onQuotePushed); the table repaints
// those rows once per frame.
#pragma once

#include "app/core/enums/trade_enums.h"
#include "app/module/utils/tables/table/table_base_view_model.h"
#include "app/module/utils/tables/trade_position_list/position_sort_helper.h"
#include "app/module/utils/tables/trade_position_list/trade_position_model.h"
#include "app/providers/trade_models/stock_select_model.h"

#include <QHash>
#include <QStringList>
#include <optional>
#include <vector>

namespace qorvi::module {
class PositionTableCardHost;
}

namespace qorvi::module::tables {

class TradePositionViewModel final : public TableBaseViewModel<TradePositionModel> {
  Q_OBJECT

public:
  inline static const QString kDefaultSortField = QStringLiteral("mktValueRatio");

  // `card`: the positions card the table sits in, or null; its stored tab
  // index (0–4; anything else is the "all" tab) opens the table.
  explicit TradePositionViewModel(PositionTableCardHost* card = nullptr,
                                  std::optional<QString> stockCode = std::nullopt, QObject* parent = nullptr);
  ~TradePositionViewModel() override;

  // The fifteen columns.
  void init();

  [[nodiscard]] PositionTableCardHost* cardHost() const { return _card; }
  [[nodiscard]] core::TabBarType tabType() const { return _tabType; }
  [[nodiscard]] const std::vector<TradePositionModel>& positions() const { return _positions; }
  [[nodiscard]] const std::vector<providers::StockSelectModel>& stockList() const { return _stockList; }
  [[nodiscard]] const std::optional<QString>& stockCode() const { return _stockCode; }
  [[nodiscard]] bool isPrivateMode() const { return _isPrivateMode; }
  // The card frame's amountsHidden; figure cells repaint masked or not.
  void setPrivateMode(bool on);

  // The five tab labels in TabBarType order.
  [[nodiscard]] static QStringList getPositionTypes(BuildContext context);
  // An unknown label is "all".
  [[nodiscard]] static core::TabBarType getCurrentTypeByString(BuildContext context, const QString& label);
  void selectType(BuildContext context, const QString& label);
  void selectTab(core::TabBarType type);
  // None: every stock.
  void setSymbolId(std::optional<QString> stockCode);

  QCoro::Task<void> sort(QString field) override;
  [[nodiscard]] QString getItemSymbol(int row) const override;
  void onItemTap(BuildContext context, int index) override;
  void onItemDoubleTap(BuildContext context, int index) override;
  [[nodiscard]] std::vector<menu::DTMenuItem> getMenuData(BuildContext context, int index) override;
  [[nodiscard]] int pinColumnCount() const override { return 2; }

  // The export, or the trade login when no trading account is signed in.
  QCoro::Task<void> checkAndExportPositions(BuildContext context);

  // A quote of a row's security arrived: the row's figures are remade from
  // the quote cache before it repaints.
  void onRowQuoteChanged(int row) override;
  // The same for every shown row of `symbol`; the rows whose figures changed.
  std::vector<int> onQuotePushed(const QString& symbol);

  // One row per position of the tab, figures from the trading state's
  // calculator; `positions` in code order.
  [[nodiscard]] static std::vector<TradePositionModel> makePositions(const std::vector<providers::TradePosition>& positions,
                                                                     core::TabBarType tab,
                                                                     providers::TradeManager& trade);
  // The rows the table shows: the stock filter (by symbol, ignoring case),
  // then the sort.
  [[nodiscard]] static std::vector<TradePositionModel> shownRows(const std::vector<TradePositionModel>& positions,
                                                                 const std::optional<QString>& stockCode,
                                                                 const RankSortInfo& sort);
  // The code order of the stock filter (StockRuleSort).
  [[nodiscard]] static std::vector<providers::TradePosition> inCodeOrder(
      const std::vector<providers::TradePosition>& positions);

  // The export's file name for a day: "Positions_yyyyMMdd".
  [[nodiscard]] static QString exportFileName(const QDate& day);

Q_SIGNALS:
  // Quotes a sub-window fetched for the stock list arrived.
  void stockQuotesArrived();

protected:
  QCoro::Task<ApplyPage> loadPage(PageRequest request) override;
  QCoro::Task<std::optional<Page>> requestPage(PageRequest request) override;

private:
  // Rows of the current positions after the stock filter, in sort order.
  void sortData();
  void initStockList();
  void fetchStockQuote();
  void reload();
  void indexRows();
  // True when the row's figures changed.
  bool refreshRow(int row);

  PositionTableCardHost* _card = nullptr;
  core::TabBarType _tabType = core::TabBarType::all;
  std::vector<TradePositionModel> _positions;
  std::vector<providers::StockSelectModel> _stockList;
  std::optional<QString> _stockCode;
  bool _isPrivateMode = false;
  // Upper-cased symbol -> indexes in the shown rows and in _positions.
  QHash<QString, std::vector<int>> _shownBySymbol;
  QHash<QString, std::vector<int>> _positionBySymbol;
};

}  // namespace qorvi::module::tables
