// The security panel of the order lists: the distinct securities of a list
// of orders, sorted by code, each row the upper-cased code and its name. A
// tap on a row chooses it, a tap on the chosen row clears the choice; both
// are reported only through `onChanged`. The rows are fixed when the panel
// opens; their names follow the quote cache as the fetch it starts fills it.
#pragma once

#include "app/module/utils/trade/order_list/order_filter_rules.h"

#include <QAbstractScrollArea>
#include <QHash>
#include <functional>
#include <optional>
#include <vector>

namespace qorvi::providers {
struct TradeOrder;
}

namespace qorvi::module::trade::order_list {

class StockFilter final : public QAbstractScrollArea {
  Q_OBJECT

public:
  using OnChanged = std::function<void(std::optional<StockItem> item, const QString& name)>;

  StockFilter(std::optional<StockItem> stockItem, OnChanged onChanged, const std::vector<providers::TradeOrder>& orders,
              QWidget* parent = nullptr);

  // The distinct symbols of `orders` (an absent one as ""), sorted ascending.
  [[nodiscard]] static std::vector<StockItem> itemsOf(const std::vector<providers::TradeOrder>& orders);

  [[nodiscard]] const std::vector<StockItem>& items() const { return _items; }
  [[nodiscard]] const std::optional<StockItem>& stockItem() const { return _stockItem; }
  // The name a row shows: the order name of the cached quote, else its
  // display name, else (a quote not loaded yet) the orders' own name; "--"
  // for the text "null".
  [[nodiscard]] QString nameOf(const StockItem& item);
  [[nodiscard]] QString rowText(int row);
  [[nodiscard]] qreal rowHeight() const;
  [[nodiscard]] QRect rowRect(int row) const;
  [[nodiscard]] int rowAt(QPoint viewportPoint) const;
  // What a tap on `row` does.
  void tapRow(int row);

  [[nodiscard]] QSize sizeHint() const override;
  [[nodiscard]] QSize minimumSizeHint() const override { return sizeHint(); }

protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;

private:
  void updateScrollRange();

  std::optional<StockItem> _stockItem;
  OnChanged _onChanged;
  std::vector<StockItem> _items;
  QHash<QString, QString> _orderNames;
};

}  // namespace qorvi::module::trade::order_list
