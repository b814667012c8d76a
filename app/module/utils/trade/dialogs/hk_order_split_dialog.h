// The confirmation of a large order the exchange only takes in parts: the
// rule (the Hong Kong exchange's for Hong Kong securities, Stock Connect's
// for mainland ones) with the largest lots per order, the proposed child
// orders with their quantities and the whole order's quantity, and the
// warning that splitting can change the average price.
#pragma once

#include "app/module/utils/trade/dialogs/split_order_item.h"

#include <QCoro/QCoroTask>
#include <QWidget>
#include <vector>

class QLabel;
class QScrollArea;

namespace qorvi::theme {
class AppTheme;
}

namespace qorvi::module::trade {

class HkOrderSplitDialog final : public QWidget {
  Q_OBJECT

public:
  // True for Continue; false for Cancel, Escape or the close button.
  static QCoro::Task<bool> show(QWidget* context, std::vector<SplitOrderItem> splitList, qint64 tipMaxVolume,
                                QString stockCode, const theme::AppTheme& theme, double orderQty);

  HkOrderSplitDialog(std::vector<SplitOrderItem> splitList, qint64 tipMaxVolume, QString stockCode, double orderQty,
                     QWidget* parent = nullptr);

  // Quantities as shown: whole shares, grouped ("3,000,000").
  [[nodiscard]] static QString formatQuantity(double quantity);

  [[nodiscard]] QLabel* ruleLabel() const { return _rule; }
  [[nodiscard]] QScrollArea* body() const { return _body; }
  [[nodiscard]] QWidget* table() const { return _table; }
  [[nodiscard]] const std::vector<SplitOrderItem>& splitList() const { return _splitList; }
  [[nodiscard]] double orderQty() const { return _orderQty; }

private:
  class Table;
  class Rows;

  std::vector<SplitOrderItem> _splitList;
  qint64 _tipMaxVolume;
  QString _stockCode;
  double _orderQty;
  QLabel* _rule = nullptr;
  QWidget* _table = nullptr;
  QScrollArea* _body = nullptr;
};

}  // namespace qorvi::module::trade
