// The risk tip that comes before a market order (MO) or an auction order
// (AO): a warning with the type's title and text, a "no reminder next time"
// tick saved per account and type at once, Cancel and Continue. show()
// yields true only for Continue, or at once when the tip is switched off.
#pragma once

#include "app/module/utils/tables/fund_trade_order_list/order_type.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QWidget>

namespace qorvi::ui {
class QORVButton;
}

namespace qorvi::module::trade {

class TradePageOrderTypeTips final : public QWidget {
  Q_OBJECT

public:
  // Called with MO or AO only; Escape and the close button count as false.
  [[nodiscard]] static QCoro::Task<bool> show(QWidget* context, tables::OrderType orderType);
  // True only when the account's entry for the type holds "1".
  [[nodiscard]] static bool isNotRemind(const QString& accountNo, tables::OrderType orderType);
  // "tradeMarketOrderTips_" or "tradeAuctionOrderTips_" and the account number.
  [[nodiscard]] static QString preferenceKey(const QString& accountNo, tables::OrderType orderType);

  TradePageOrderTypeTips(tables::OrderType orderType, QString accountNo, QWidget* parent = nullptr);

  [[nodiscard]] bool isTicked() const { return _ticked; }
  // A tap on the tick row: flips it and saves it.
  void toggleTick();
  [[nodiscard]] QWidget* tickRow() const { return _tickRow; }
  [[nodiscard]] ui::QORVButton* cancelButton() const { return _cancel; }
  [[nodiscard]] ui::QORVButton* continueButton() const { return _continue; }
  [[nodiscard]] QString title() const;
  [[nodiscard]] QString content() const;

protected:
  void keyPressEvent(QKeyEvent* event) override;
  void showEvent(QShowEvent* event) override;

private:
  class TickRow;

  void finish(bool result);

  tables::OrderType _orderType;
  QString _accountNo;
  bool _ticked = false;
  QWidget* _tickRow = nullptr;
  ui::QORVButton* _cancel = nullptr;
  ui::QORVButton* _continue = nullptr;
};

}  // namespace qorvi::module::trade
