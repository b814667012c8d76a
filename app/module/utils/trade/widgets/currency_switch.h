// The label and currency pill that change the currency the account is shown
// in: a click opens the HKD / CNY / USD menu under it. In a trade panel card
// the card's own currency is shown and changed; elsewhere the current
// account's main currency (HKD without an account).
#pragma once

#include "app/core/enums/trade_enums.h"

#include <QColor>
#include <QWidget>
#include <optional>

namespace qorvi::module {
class SwitchCurrencyContainer;
}

namespace qorvi::module::trade {

class CurrencySwitch final : public QWidget {
  Q_OBJECT

public:
  // `titleColor`: the label's colour; white at 80 % when none.
  explicit CurrencySwitch(std::optional<QColor> titleColor = std::nullopt, QWidget* parent = nullptr);

  [[nodiscard]] core::CurrencyType currency() const;
  [[nodiscard]] QColor titleColor() const;
  // A host whose background follows the theme gives the label its colour anew.
  void setTitleColor(std::optional<QColor> color);
  [[nodiscard]] SwitchCurrencyContainer* container() const { return _container; }
  // What a pick in the menu does.
  void switchTo(core::CurrencyType currency);
  // The label's box and the pill's box, in this widget.
  [[nodiscard]] QRectF labelRect() const;
  [[nodiscard]] QRectF pillRect() const;

  [[nodiscard]] QSize sizeHint() const override;

protected:
  void showEvent(QShowEvent* event) override;

private:
  void refresh();

  std::optional<QColor> _titleColor;
  SwitchCurrencyContainer* _container = nullptr;
  QWidget* _face = nullptr;
};

}  // namespace qorvi::module::trade
