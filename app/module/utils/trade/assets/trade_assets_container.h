// What a host places at the top of an order-entry column: the asset summary
// of the current trading account. In a workspace trade-panel card the
// summary's currency follows the card's.
#pragma once

#include "app/core/enums/trade_enums.h"

#include <QWidget>
#include <optional>

namespace qorvi::module::trade {

class TradeAssets;
class TradeAssetsViewModel;

class TradeAssetsContainer final : public QWidget {
  Q_OBJECT

public:
  explicit TradeAssetsContainer(std::optional<core::CurrencyType> currency = std::nullopt, QWidget* parent = nullptr);
  ~TradeAssetsContainer() override;

  [[nodiscard]] TradeAssetsViewModel* viewModel() const;
  [[nodiscard]] TradeAssets* summary() const;

protected:
  void showEvent(QShowEvent* event) override;

private:
  // Follows the card around the summary, once it is placed in one.
  void followCard();

  QWidget* _builder = nullptr;
  bool _cardFollowed = false;
};

}  // namespace qorvi::module::trade
