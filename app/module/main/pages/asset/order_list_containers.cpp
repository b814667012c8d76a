#include "app/module/main/pages/asset/order_list_containers.h"

#include "app/module/utils/tables/common_card/empty_widget.h"

#include <QVBoxLayout>

namespace qorvi::module::main {

namespace {

OrderListPageBuilder& todayBuilder() {
  static OrderListPageBuilder builder;
  return builder;
}

OrderListPageBuilder& historyBuilder() {
  static OrderListPageBuilder builder;
  return builder;
}

QWidget* fill(QWidget* self, const OrderListPageBuilder& builder) {
  auto* column = new QVBoxLayout(self);
  column->setContentsMargins(0, 0, 0, 0);
  QWidget* content = builder ? builder(self) : new EmptyWidget(self);
  column->addWidget(content);
  return content;
}

}  // namespace

OrderTodayContainer::OrderTodayContainer(QWidget* parent) : QWidget(parent), _content(fill(this, todayBuilder())) {}

void OrderTodayContainer::setPageBuilder(OrderListPageBuilder builder) { todayBuilder() = std::move(builder); }

OrderHistoryContainer::OrderHistoryContainer(QWidget* parent)
    : QWidget(parent), _content(fill(this, historyBuilder())) {}

void OrderHistoryContainer::setPageBuilder(OrderListPageBuilder builder) { historyBuilder() = std::move(builder); }

}  // namespace qorvi::module::main
