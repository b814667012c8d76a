// The routed trade page: the compact account bar, the security, the order
// type (HK normal orders only), the price and quantity panel and the buy and
// sell buttons. The page keeps the order's figures; the load writes them for
// each security and the submission takes them once per press.
#pragma once

#include "app/core/enums/trade_enums.h"
#include "app/module/_main/pages/trade/trade_page_load_services.h"
#include "app/module/_main/pages/trade/trade_page_submission_services.h"
#include "app/providers/trade_models/trade_items.h"

#include <QVariantMap>
#include <QWidget>
#include <memory>
#include <optional>

class QLineEdit;
class QScrollArea;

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

  explicit TradePage(TradePageArguments arguments, QWidget* parent = nullptr);
  ~TradePage() override;

  [[nodiscard]] const TradePageArguments& arguments() const { return _arguments; }
  [[nodiscard]] const TradePageFigures& figures() const { return _loader.figures(); }
  [[nodiscard]] bool isSubmitDisabled() const;
  [[nodiscard]] int currentTab() const { return _tab; }
  [[nodiscard]] bool isSubmitting() const { return _submission.isRunning(); }

  [[nodiscard]] module::trade::TradeAppBar* appBar() const { return _appBar; }
  // The sections under the bar, one scrolling list.
  [[nodiscard]] QScrollArea* scrollArea() const { return _scroll; }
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

  // The draft a press of `sell` submits now.
  [[nodiscard]] OrderDraft draft(bool sell) const;
  // Presses a side as the button does.
  void press(bool sell);

protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void showEvent(QShowEvent* event) override;

private:
  void buildLayout();
  void applyFigures(const TradePageFigures& figures);
  void onFollowUp(const SubmissionFollowUp& followUp);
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
  QString _priceText;
  QString _quantityText;
  int _tab = 0;

  module::trade::TradeAppBar* _appBar = nullptr;
  QScrollArea* _scroll = nullptr;
  TradePageSearch* _search = nullptr;
  TradePageSearchDropdownHost* _dropdown = nullptr;
  module::trade::TradePageGreySearch* _greySearch = nullptr;
  TradePageKLine* _kline = nullptr;
  module::trade::TradeRowItem* _orderTypeRow = nullptr;
  module::trade::TradeOrderTypeSelect* _orderTypeSelect = nullptr;
  module::trade::TradePageAssetPanel* _panel = nullptr;
  module::trade::TradePageBuySellButton* _buttons = nullptr;
};

}  // namespace qorvi::module::main2::trade
