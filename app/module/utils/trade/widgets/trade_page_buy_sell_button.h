// The Buy and Sell buttons of an order screen (or one of them) with their
// texts, hot keys "tradeBuy" / "tradeSell" and click statistics. The
// buttons' own activation (hot key, Enter, a click in the one-button forms)
// does nothing while a dialog or page is stacked over the page holding them
// (the window's root page, or a page pushed over it such as a security's
// detail page).
#pragma once

#include "app/core/enums/trade_enums.h"

#include <QWidget>
#include <functional>

namespace qorvi::module::trade {

class TradeButton;

class TradePageBuySellButton final : public QWidget {
  Q_OBJECT

public:
  inline static const QString kBuyHotKey = QStringLiteral("tradeBuy");
  inline static const QString kSellHotKey = QStringLiteral("tradeSell");
  inline static const QString kBuyBackground = QStringLiteral("assets/images/buy_btn_bg.svg");
  inline static const QString kSellBackground = QStringLiteral("assets/images/sell_btn_bg.svg");

  struct Options {
    core::TradeButtonType buttonType = core::TradeButtonType::buyAndSell;
    bool disabled = false;
    // false for Buy, true for Sell.
    std::function<void(bool sell)> onPressed;
    bool hotKeyEnabled = false;
    bool isGreyMarket = false;
  };

  explicit TradePageBuySellButton(Options options, QWidget* parent = nullptr);

  [[nodiscard]] TradeButton* buyButton() const { return _buy; }
  [[nodiscard]] TradeButton* sellButton() const { return _sell; }
  void setDisabled(bool disabled);
  void setGreyMarket(bool isGreyMarket);

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  // The button's own activation: only with nothing stacked over its page.
  void activate(bool sell);
  [[nodiscard]] QString text(bool sell) const;

  Options _options;
  TradeButton* _buy = nullptr;
  TradeButton* _sell = nullptr;
};

}  // namespace qorvi::module::trade
