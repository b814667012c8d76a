// The submit row of the order-entry panel: one Buy or Sell button for the
// current side, with its hot key ("tradeBuy", focus order 6; "tradeSell",
// focus order 7) while the panel is visible. A press reaches the callback
// only while no dialog is open over the window.
#pragma once

#include "app/core/enums/trade_enums.h"

#include <QWidget>
#include <functional>

class QHBoxLayout;

namespace qorvi::module::trade {

class TradeButton;

class SubmitRow final : public QWidget {
  Q_OBJECT

public:
  inline static const QString kBuyHotKey = QStringLiteral("tradeBuy");
  inline static const QString kSellHotKey = QStringLiteral("tradeSell");

  struct Options {
    bool disabled = false;
    // True for the sell side.
    std::function<void(bool isSell)> onSubmit;
    bool hotKeyEnable = false;
    core::TradePageMode mode = core::TradePageMode::normal;
  };

  SubmitRow(Options options, core::TradeBuySellDirection side, QWidget* parent = nullptr);

  void setDisabled(bool disabled);
  void setHotKeyEnable(bool enable);
  void setSide(core::TradeBuySellDirection side);
  void setMode(core::TradePageMode mode);

  [[nodiscard]] TradeButton* button() const { return _button; }
  [[nodiscard]] core::TradeBuySellDirection side() const { return _side; }
  [[nodiscard]] static QString labelOf(core::TradeBuySellDirection side, core::TradePageMode mode,
                                       const QWidget* context = nullptr);

private:
  void makeButton();
  void press();

  Options _options;
  core::TradeBuySellDirection _side;
  QHBoxLayout* _layout = nullptr;
  TradeButton* _button = nullptr;
};

}  // namespace qorvi::module::trade
