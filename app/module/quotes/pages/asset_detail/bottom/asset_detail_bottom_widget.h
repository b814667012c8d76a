// The bottom bars of the security detail page (80 high, a divider on top).
// AssetDetailBottomWidget: the buy/sell button on the left (246 wide) and the
// shortcuts to the position, today's orders, a regular investment (when the
// page offers it) and the follow toggle. IndexAssetDetailBottomWidget, for an
// index or sector: the follow toggle alone.
//
// The page owns the trade handler, the button type, whether trading is
// disabled, whether it is visible and whether to offer the investment; it
// hands them in and calls setOptions when one changes.
#pragma once

#include "app/core/enums/trade_enums.h"
#include "json/json.h"

#include <QCoro/QCoroTask>

#include <QWidget>
#include <functional>

namespace qorvi::module::trade {
class TradePageBuySellButton;
}

namespace qorvi::module::quotes {

class ActionItem;
class FollowBtn;

class AssetDetailBottomWidget final : public QWidget {
  Q_OBJECT

public:
  inline static const QString kInvestPicture = QStringLiteral("assets/icons/asset_dingtou.svg");
  static constexpr char32_t kPositionGlyph = 58914;
  static constexpr char32_t kOrderGlyph = 59051;

  struct Options {
    // The page's trade action: true to sell.
    std::function<void(bool sell)> onTrade;
    bool tradeDisabled = false;
    QString symbol;
    // Enables the trade buttons' hot keys.
    bool pageVisible = false;
    core::TradeButtonType buttonType = core::TradeButtonType::buyAndSell;
    bool showInvest = false;
  };

  explicit AssetDetailBottomWidget(Options options, QWidget* parent = nullptr);

  void setOptions(Options options);
  [[nodiscard]] const Options& options() const { return _o; }

  [[nodiscard]] trade::TradePageBuySellButton* tradeButton() const { return _trade; }
  [[nodiscard]] ActionItem* positionItem() const { return _position; }
  [[nodiscard]] ActionItem* orderItem() const { return _order; }
  // Null while the investment is not offered.
  [[nodiscard]] ActionItem* investItem() const { return _invest; }
  [[nodiscard]] FollowBtn* followButton() const { return _follow; }

  // The shortcuts' clicks.
  QCoro::Task<void> openPosition();
  QCoro::Task<void> openOrders();
  QCoro::Task<void> openInvest();

  // The regular-investment window's parameters: "market" ("HK", "US", "SH",
  // "SZ", "" for no known market) and "stockCode" (the code part).
  [[nodiscard]] static Json investParameters(const QString& symbol);

  [[nodiscard]] QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  void rebuild();

  Options _o;
  trade::TradePageBuySellButton* _trade = nullptr;
  ActionItem* _position = nullptr;
  ActionItem* _order = nullptr;
  ActionItem* _invest = nullptr;
  FollowBtn* _follow = nullptr;
};

class IndexAssetDetailBottomWidget final : public QWidget {
  Q_OBJECT

public:
  explicit IndexAssetDetailBottomWidget(QString symbol, QWidget* parent = nullptr);

  void setSymbol(const QString& symbol);
  [[nodiscard]] FollowBtn* followButton() const { return _follow; }
  [[nodiscard]] QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  FollowBtn* _follow = nullptr;
};

}  // namespace qorvi::module::quotes
