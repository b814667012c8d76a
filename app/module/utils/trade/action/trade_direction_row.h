// The side row of the order entry: a label column, then buy and sell as two
// shaped buttons. The chosen side is filled with its order-button colour,
// the other with the neutral button colour. The buttons are the panel's
// focus stops 2 and 3 (Enter takes the focused side) while the side may
// change; the row takes no space while its view model is disabled.
#pragma once

#include "app/core/enums/trade_enums.h"
#include "streams/subscription.h"

#include <QPointer>
#include <QWidget>

namespace qorvi::module::trade {

class TradeDirectionViewModel;

class TradeDirectionRow final : public QWidget {
  Q_OBJECT

public:
  static constexpr int kBuyFocusOrder = 2;
  static constexpr int kSellFocusOrder = 3;
  inline static const QString kBuyBackground = QStringLiteral("assets/images/buy_btn_bg.svg");
  inline static const QString kSellBackground = QStringLiteral("assets/images/sell_btn_bg.svg");

  // The view model outlives the row.
  explicit TradeDirectionRow(TradeDirectionViewModel* viewModel, QWidget* parent = nullptr);
  ~TradeDirectionRow() override;

  [[nodiscard]] QWidget* buyButton() const;
  [[nodiscard]] QWidget* sellButton() const;
  [[nodiscard]] QString buttonText(core::TradeBuySellDirection side) const;
  [[nodiscard]] QColor buttonFill(core::TradeBuySellDirection side) const;

  [[nodiscard]] QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

private:
  class SideButton;

  void sync();

  QPointer<TradeDirectionViewModel> _viewModel;
  SideButton* _buy = nullptr;
  SideButton* _sell = nullptr;
  bool _hiddenForFixedSide = false;
  streams::SubscriptionBag _subscriptions;
};

}  // namespace qorvi::module::trade
