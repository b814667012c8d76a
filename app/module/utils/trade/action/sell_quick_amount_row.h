// The quick quantities of a sell: one position-to-sell line with the four
// sell fill hot keys while the panel is visible.
#pragma once

#include "app/module/utils/trade/action/quick_amount_widget.h"

#include <QWidget>

namespace qorvi::hot_keys {
class HotKeyWidget;
}

namespace qorvi::module::trade {

class SellQuickAmountRow final : public QWidget {
  Q_OBJECT

public:
  SellQuickAmountRow(QuickAmountViewModel* viewModel, QuickAmountWidget::Callback onChoose, double lotSize,
                     bool hotKeyEnable, QWidget* parent = nullptr);

  // The same row at a new lot, or with the view model that replaced its own.
  void setFigures(QuickAmountViewModel* viewModel, QuickAmountWidget::Callback onChoose, double lotSize,
                  bool hotKeyEnable);
  [[nodiscard]] QuickAmountViewModel* viewModel() const { return _viewModel; }
  [[nodiscard]] QuickAmountWidget* positionLine() const { return _position; }
  [[nodiscard]] bool listensToHotKeys() const;
  void onHotKey(const QString& id);

private:
  QuickAmountViewModel* _viewModel;
  QuickAmountWidget::Callback _onChoose;
  double _lotSize;
  QuickAmountWidget* _position = nullptr;
  hot_keys::HotKeyWidget* _hotKeys = nullptr;
};

}  // namespace qorvi::module::trade
