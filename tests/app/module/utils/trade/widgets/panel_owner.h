// The owner of a price and quantity panel as the order forms are: it keeps
// the two texts, writes every proposed price rounded to its decimals and
// every proposed quantity as a grouped whole number (empty for 0 or less),
// and rebuilds the panel with the new texts.
#pragma once

#include "app/core/utils/formatter/decimal_formatter.h"
#include "app/module/utils/trade/widgets/trade_page_asset_panel.h"
#include "decimal/decimal.h"

#include <memory>
#include <vector>

namespace qorvi::module::trade::test {

class PanelOwner {
public:
  explicit PanelOwner(TradePageAssetPanel::Inputs inputs) : _inputs(std::move(inputs)) {}

  TradePageAssetPanel* make(OrderEntrySource* source, QWidget* parent) {
    panel = new TradePageAssetPanel(wired(), source, parent);
    return panel;
  }
  void rebuild() { panel->setInputs(wired()); }
  void setPrice(const QString& text) {
    _inputs.priceText = text;
    rebuild();
  }
  void setQuantity(const QString& text) {
    _inputs.amountText = text;
    rebuild();
  }
  TradePageAssetPanel::Inputs& inputs() { return _inputs; }

  static QString priceText(double value, int decimals) {
    if (!(value > 0)) return {};
    return QString::fromStdString(Decimal::fromDouble(value)->toStringAsFixed(decimals));
  }
  static QString quantityText(double value) {
    if (!(value > 0)) return {};
    core::DecimalFormatter::Options o;
    o.floatDigits = 0;
    o.withGroup = true;
    return core::DecimalFormatter(o).format(std::optional<double>(value));
  }

  std::vector<double> prices;
  std::vector<double> amounts;
  TradePageAssetPanel* panel = nullptr;

private:
  TradePageAssetPanel::Inputs wired() {
    TradePageAssetPanel::Inputs in = _inputs;
    in.onPriceChange = [this](double v) {
      prices.push_back(v);
      _inputs.priceText = priceText(v, _inputs.priceFloat);
      rebuild();
    };
    in.onAmountChange = [this](double v) {
      amounts.push_back(v);
      _inputs.amountText = quantityText(v);
      rebuild();
    };
    in.onPriceTextChanged = [this](const QString& t) { _inputs.priceText = t; };
    in.onAmountTextChanged = [this](const QString& t) { _inputs.amountText = t; };
    return in;
  }

  TradePageAssetPanel::Inputs _inputs;
};

}  // namespace qorvi::module::trade::test
