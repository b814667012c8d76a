// The routed trade page: the compact account bar, the security, the order
// type (HK normal orders only), the price and quantity panel and the buy and
// sell buttons, then the order book, positions and today's orders in tabs,
// all in one list under a pull-to-refresh. The page keeps the order's figures;
// the load writes them for each security and the submission takes them once
// per press.
#pragma once

#include "app/core/enums/trade_enums.h"
#include "app/module/_main/pages/trade/trade_page_load_services.h"
#include "app/module/_main/pages/trade/trade_page_submission_services.h"
#include "app/providers/trade_models/trade_items.h"
#include "clock/clock.h"

#include <QCoro/QCoroTask>
#include <QVariantMap>
#include <QWidget>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class QVBoxLayout;

namespace qorvi::ui {
class SliverScrollView;
class SmartRefresher;
class TabController;
}  // namespace qorvi::ui
class QLineEdit;

namespace qorvi::module::trade {
class TradeActionViewModel;
class TradeAppBar;
class TradeOrderTypeSelect;
class TradePageAssetPanel;
class TradePageBuySellButton;
class TradePageGreySearch;
class TradeRowItem;
}  // namespace qorvi::module::trade

namespace qorvi::module::main2::trade {

class TradePageGrayQuote;
class TradePageTabBarView;
class TradePageKLine;
class TradePageSearch;
class TradePageSearchDropdownHost;

struct TradePageArguments {
  QString assetId;
  int initTabIndex = 0;
  std::optional<providers::TradeOrder> orderData;
  core::TradePageMode mode = core::TradePageMode::normal;
};

// The route's arguments; a wrong type or an unknown mode throws
// std::invalid_argument, a modification without its order too.
[[nodiscard]] TradePageArguments tradePageArguments(const QVariantMap& arguments);

class TradePage final : public QWidget {
  Q_OBJECT

public:
  static constexpr qreal kWidth = 650;
  static constexpr qreal kHeight = 500;
  inline static const QString kTitle = QStringLiteral("交易");

  // A pull-to-refresh gives up after this long (the loads go on).
  static constexpr std::chrono::seconds kRefreshTimeout{10};
  // After an order the trading state reloads this much later.
  static constexpr std::chrono::seconds kReloadTradeDelay{2};
  // On closing, the account's currency is set again this much later.
  static constexpr std::chrono::milliseconds kCurrencyRestoreDelay{100};

  // The grey-market trading notice, asked for after the first frame in the
  // grey modes (the landed dialog unless replaced).
  using GreyNotice = std::function<QCoro::Task<bool>(QWidget* context)>;

  // `clock` times the refresh's time-out and the reload after an order.
  explicit TradePage(TradePageArguments arguments, QWidget* parent = nullptr,
                     clock::Clock& clock = clock::defaultClock());
  ~TradePage() override;

  static void setGreyNotice(GreyNotice notice);

  [[nodiscard]] const TradePageArguments& arguments() const { return _arguments; }
  [[nodiscard]] const TradePageFigures& figures() const { return _loader.figures(); }
  [[nodiscard]] bool isSubmitDisabled() const;
  [[nodiscard]] int currentTab() const { return _tab; }
  [[nodiscard]] bool isSubmitting() const { return _submission.isRunning(); }

  [[nodiscard]] module::trade::TradeAppBar* appBar() const { return _appBar; }
  // The code row: the security search, or the grey-market one in the grey modes.
  [[nodiscard]] TradePageSearch* search() const { return _search; }
  [[nodiscard]] module::trade::TradePageGreySearch* greySearch() const { return _greySearch; }
  [[nodiscard]] QLineEdit* searchField() const;
  // The security header (the K-line's); none in the grey modes.
  [[nodiscard]] TradePageKLine* kline() const { return _kline; }
  [[nodiscard]] module::trade::TradeRowItem* orderTypeRow() const { return _orderTypeRow; }
  [[nodiscard]] module::trade::TradeOrderTypeSelect* orderTypeSelect() const { return _orderTypeSelect; }
  [[nodiscard]] module::trade::TradePageAssetPanel* assetPanel() const { return _panel; }
  [[nodiscard]] module::trade::TradePageBuySellButton* buttons() const { return _buttons; }
  [[nodiscard]] TradePageGrayQuote* grayQuote() const { return _grayQuote; }
  [[nodiscard]] TradePageTabBarView* tabs() const { return _tabs; }
  [[nodiscard]] ui::TabController* tabController() const { return _tabController; }
  [[nodiscard]] ui::SliverScrollView* scrollList() const { return _list; }
  [[nodiscard]] ui::SmartRefresher* refresher() const { return _refresher; }

  // The pull-to-refresh run: the chart, the quote rights, then the page's
  // load and the trading state against kRefreshTimeout. True when both
  // finished in time.
  QCoro::Task<bool> handleRefresh();
  // What reloads the quote area's chart on a pull (none: nothing to reload).
  void setChartReload(std::function<void()> reload) { _reloadChart = std::move(reload); }

  // The draft a press of `sell` submits now.
  [[nodiscard]] OrderDraft draft(bool sell) const;
  // Presses a side as the button does.
  void press(bool sell);
  // What the page does after a submission's result was shown.
  void onFollowUp(const SubmissionFollowUp& followUp);

protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void showEvent(QShowEvent* event) override;

private:
  void buildLayout();
  QWidget* buildScrollList(QWidget* form);
  void addQuoteArea(QVBoxLayout* body);
  void onTabChanged();
  void rebuildTabs();
  void afterFirstFrame();
  void scheduleDetached(std::chrono::milliseconds delay, std::function<void()> run);
  void applyFigures(const TradePageFigures& figures);
  void onPriceText(const QString& text);
  void onQuantityText(const QString& text);
  void rebuild();
  [[nodiscard]] bool orderTypeShown() const;
  [[nodiscard]] OrderValidityInput validityInput() const;

  TradePageArguments _arguments;
  std::unique_ptr<module::trade::TradeActionViewModel> _vm;
  TradePageLoadServices _loadServices;
  TradePageLoader _loader;
  TradePageSubmissionServices _submissionServices;
  TradePageSubmission _submission;
  clock::Clock& _clock;
  QString _priceText;
  QString _quantityText;
  int _tab = 0;
  QString _tabsSymbol;
  bool _firstFrameSeen = false;
  std::function<void()> _reloadChart;

  module::trade::TradeAppBar* _appBar = nullptr;
  TradePageSearch* _search = nullptr;
  TradePageSearchDropdownHost* _dropdown = nullptr;
  module::trade::TradePageGreySearch* _greySearch = nullptr;
  TradePageKLine* _kline = nullptr;
  module::trade::TradeRowItem* _orderTypeRow = nullptr;
  module::trade::TradeOrderTypeSelect* _orderTypeSelect = nullptr;
  module::trade::TradePageAssetPanel* _panel = nullptr;
  module::trade::TradePageBuySellButton* _buttons = nullptr;
  TradePageGrayQuote* _grayQuote = nullptr;
  ui::TabController* _tabController = nullptr;
  TradePageTabBarView* _tabs = nullptr;
  ui::SliverScrollView* _list = nullptr;
  ui::SmartRefresher* _refresher = nullptr;
};

}  // namespace qorvi::module::main2::trade
