// The keep-alive holder of one stock position table: makes its view model
// once (with the positions card it sits in, if any, and the initial stock
// filter), builds the page when first shown, and masks the figure cells
// while the card frame above it hides amounts.
#pragma once

#include "app/widgets/stack/keep_alive_container.h"

#include <QString>
#include <memory>
#include <optional>

namespace qorvi::module::tables {

class TradePositionCard;
class TradePositionViewModel;

class TradePositionCardContainer final : public ui::KeepAliveContainer {
  Q_OBJECT

public:
  explicit TradePositionCardContainer(std::optional<QString> stockCode = std::nullopt, QWidget* parent = nullptr);
  ~TradePositionCardContainer() override;

  // Made with the page.
  [[nodiscard]] TradePositionViewModel* viewModel() const { return _viewModel; }
  [[nodiscard]] TradePositionCard* card() const;

protected:
  [[nodiscard]] QWidget* build() override;

private:
  std::optional<QString> _stockCode;
  TradePositionViewModel* _viewModel = nullptr;
};

}  // namespace qorvi::module::tables
