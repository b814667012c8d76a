// The contents of the assets page's two order-list dialogs ("今日订单",
// "历史订单"): each keeps a navigator of its own, so an order's detail opened
// from the list stays inside the dialog. The list pages belong to the
// trade area's order lists, which install their builders here; until they
// do, a dialog shows the empty state.
#pragma once

#include <QWidget>
#include <functional>

namespace qorvi::module::main {

// The first page of a dialog's own navigator, built into `parent`.
using OrderListPageBuilder = std::function<QWidget*(QWidget* parent)>;

class OrderTodayContainer final : public QWidget {
  Q_OBJECT

public:
  explicit OrderTodayContainer(QWidget* parent = nullptr);
  static void setPageBuilder(OrderListPageBuilder builder);
  [[nodiscard]] QWidget* content() const { return _content; }

private:
  QWidget* _content;
};

class OrderHistoryContainer final : public QWidget {
  Q_OBJECT

public:
  explicit OrderHistoryContainer(QWidget* parent = nullptr);
  static void setPageBuilder(OrderListPageBuilder builder);
  [[nodiscard]] QWidget* content() const { return _content; }

private:
  QWidget* _content;
};

}  // namespace qorvi::module::main
