// The keep-alive holder of the fund order table: makes its view model once
// with the area's fund filter, builds the page when first shown, and rebuilds
// it when the card frame's hidden amounts change (no fund order cell hides
// amounts).
#pragma once

#include "app/widgets/stack/keep_alive_container.h"

#include <QString>
#include <optional>

namespace qorvi::module::tables {

class FundTradeOrderCard;
class FundTradeOrderViewModel;

class FundTradeOrderContainer final : public ui::KeepAliveContainer {
  Q_OBJECT

public:
  explicit FundTradeOrderContainer(std::optional<QString> isin = std::nullopt, bool hotKeyEnabled = true,
                                   QWidget* parent = nullptr);
  ~FundTradeOrderContainer() override;

  // Made with the page.
  [[nodiscard]] FundTradeOrderViewModel* viewModel() const { return _viewModel; }
  [[nodiscard]] FundTradeOrderCard* card() const;

  [[nodiscard]] bool hotKeyEnabled() const { return _hotKeyEnabled; }
  void setHotKeyEnabled(bool enabled);

protected:
  [[nodiscard]] QWidget* build() override;

private:
  std::optional<QString> _isin;
  bool _hotKeyEnabled;
  FundTradeOrderViewModel* _viewModel = nullptr;
};

}  // namespace qorvi::module::tables
