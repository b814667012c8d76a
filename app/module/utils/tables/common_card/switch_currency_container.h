// A currency switch around any look: a click opens the HKD / CNY / USD menu
// under it (flag, code, a check mark on the current one); a pick calls
// `onChanged`, the current currency included, and is counted.
#pragma once

#include "app/core/enums/trade_enums.h"

#include <QWidget>
#include <functional>

namespace qorvi::module {

class SwitchCurrencyContainer final : public QWidget {
  Q_OBJECT

public:
  // The menu's currencies, in their order.
  static constexpr core::CurrencyType kCurrencies[] = {core::CurrencyType::HKD, core::CurrencyType::CNY,
                                                       core::CurrencyType::USD};

  // Takes `child` into itself.
  SwitchCurrencyContainer(QWidget* child, core::CurrencyType currency,
                          std::function<void(core::CurrencyType)> onChanged, QWidget* parent = nullptr);

  void setCurrency(core::CurrencyType currency) { _currency = currency; }
  [[nodiscard]] core::CurrencyType currency() const { return _currency; }
  // Opens the menu (what a click does).
  void showSwitchView();

private:
  core::CurrencyType _currency;
  std::function<void(core::CurrencyType)> _onChanged;
};

// The menu's panel; public for its render test.
class CurrencyMenuPanel final : public QWidget {
  Q_OBJECT

public:
  CurrencyMenuPanel(core::CurrencyType current, std::function<void(core::CurrencyType)> onPick,
                    QWidget* parent = nullptr);

  // The row under `pos`, -1 when none.
  [[nodiscard]] int rowAt(QPointF pos) const;
  [[nodiscard]] QRectF rowRect(int row) const;

protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;

private:
  core::CurrencyType _current;
  std::function<void(core::CurrencyType)> _onPick;
  int _hover = -1;
};

}  // namespace qorvi::module
