// The keep-alive holder of the fund position table: makes its view model
// once with the area's fund filter, builds the page when first shown, and
// masks the figure cells while the card frame above it hides amounts.
#pragma once

#include "app/widgets/stack/keep_alive_container.h"

#include <QString>
#include <optional>

namespace qorvi::module::tables {

class FundTradePositionCard;
class FundTradePositionViewModel;

class FundTradePositionCardContainer final : public ui::KeepAliveContainer {
  Q_OBJECT

public:
  explicit FundTradePositionCardContainer(std::optional<QString> stockCode = std::nullopt, QWidget* parent = nullptr);
  ~FundTradePositionCardContainer() override;

  // Made with the page.
  [[nodiscard]] FundTradePositionViewModel* viewModel() const { return _viewModel; }
  [[nodiscard]] FundTradePositionCard* card() const;

protected:
  [[nodiscard]] QWidget* build() override;

private:
  std::optional<QString> _stockCode;
  FundTradePositionViewModel* _viewModel = nullptr;
};

}  // namespace qorvi::module::tables
