// The quick quantities of a buy: a cash-can-buy line and a max-can-buy line,
// with the eight fill hot keys of the two while the panel is visible.
#pragma once

#include "app/module/utils/trade/action/quick_amount_widget.h"

#include <QWidget>

namespace qorvi::hot_keys {
class HotKeyWidget;
class HotKey;
}  // namespace qorvi::hot_keys

namespace qorvi::module::trade {

class BuyQuickAmountRow final : public QWidget {
  Q_OBJECT

public:
  BuyQuickAmountRow(QString cashText, QString maxText, QuickAmountViewModel* viewModel,
                    QuickAmountWidget::Callback onChoose, bool hotKeyEnable, double lotSize,
                    QWidget* parent = nullptr);

  // The same row at a new price or lot, or with the view model that replaced its own.
  void setFigures(QString cashText, QString maxText, QuickAmountViewModel* viewModel,
                  QuickAmountWidget::Callback onChoose, bool hotKeyEnable, double lotSize);
  [[nodiscard]] QuickAmountViewModel* viewModel() const { return _viewModel; }
  [[nodiscard]] QuickAmountWidget* cashLine() const { return _cash; }
  [[nodiscard]] QuickAmountWidget* maxLine() const { return _max; }
  [[nodiscard]] bool listensToHotKeys() const;
  // What a fill hot key does here (also reached through the key manager).
  void onHotKey(const QString& id);

private:
  QuickAmountViewModel* _viewModel;
  QuickAmountWidget::Callback _onChoose;
  double _lotSize;
  QuickAmountWidget* _cash = nullptr;
  QuickAmountWidget* _max = nullptr;
  hot_keys::HotKeyWidget* _hotKeys = nullptr;
};

}  // namespace qorvi::module::trade
