// The real application in a sub-window, with one more method of the group
// "common" ("trade_order_probe") through which the tests read the order
// window: its tab, tab set, security, frame and today's rows; where a row and
// its "撤单" chip are on the screen; a hot key sent to today's table; and the
// main window's "trade_order" answers as this window hears them.
#include "support/probe_app.h"

#include "app/core/window/common_method_handler.h"
#include "app/core/window/window_manager.h"
#include "app/module/main/pages/trade/trade_window_function/order/trade_order_window_container.h"
#include "app/module/main/pages/trade/trade_window_function/order/trade_order_window_view_model.h"
#include "app/module/main/pages/trade/trade_window_function/order/window/trade_order_method_group.h"
#include "app/module/utils/current_stock/current_stock_manager.h"
#include "app/module/utils/tables/table/rank_list.h"
#include "app/module/utils/tables/trade_order_and_position/trade_order_position.h"
#include "app/module/utils/tables/trade_order_list/order_cells.h"
#include "app/module/utils/tables/trade_order_list/trade_order_card.h"
#include "app/module/utils/tables/trade_order_list/trade_order_container.h"
#include "app/module/utils/tables/trade_order_list/trade_order_view_model.h"
#include "app/widgets/table/grid_view.h"
#include "app_theme/app_theme.h"
#include "app_theme/styles.h"
#include "utils/enum_support.h"

#include <QApplication>

namespace {

using namespace qorvi;
using module::main::TradeOrderWindowContainer;

template <class T>
T* find() {
  for (QWidget* top : QApplication::topLevelWidgets()) {
    if (auto* found = top->findChild<T*>()) return found;
  }
  return nullptr;
}

template <class E>
std::string nameOf(E value) {
  return std::string(utils::enumName(value));
}

module::tables::TradeOrderContainer* today() {
  auto* c = find<TradeOrderWindowContainer>();
  if (!c || !c->page()->area() || !c->page()->area()->stockOrders()) return nullptr;
  return c->page()->area()->stockOrders()->todayOrders();
}

int rowOf(const module::tables::TradeOrderViewModel& vm, const std::string& orderId) {
  for (int i = 0; i < vm.rowCount(); ++i) {
    if (vm.rows()[std::size_t(i)].orderId.value_or(QString()).toStdString() == orderId) return i;
  }
  return -1;
}

Json state() {
  auto* c = find<TradeOrderWindowContainer>();
  if (!c) return Json::object();
  module::tables::TradeOrderPosition* area = c->page()->area();
  const QWidget* window = c->window();
  Json out{{"kind", "trade_order"},
           {"index", nameOf(c->model().selectedIndex())},
           {"tabType", nameOf(c->model().tabType())},
           {"symbol", c->model().selectedSymbol().toStdString()},
           {"tab", area ? area->currentIndex() : -1},
           {"inner", area && area->stockOrders() ? area->stockOrders()->currentIndex() : -1},
           {"currentStock", module::CurrentStockManager::instance().symbol().toStdString()},
           {"frame",
            {{"width", window->width()},
             {"height", window->height()},
             {"minWidth", window->minimumWidth()},
             {"minHeight", window->minimumHeight()}}}};
  Json tabs = Json::array();
  if (area) {
    for (module::tables::OrderPositionTab tab : area->tabs()) {
      tabs.push_back(module::tables::orderPositionTabLabel(tab, area).toStdString());
    }
  }
  out["tabs"] = tabs;
  Json rows = Json::array();
  if (auto* t = today(); t && t->viewModel()) {
    for (const providers::TradeOrder& o : t->viewModel()->rows()) {
      rows.push_back(Json{{"orderId", o.orderId.value_or(QString()).toStdString()},
                          {"status", o.clientOrderStatus.value_or(o.orderStatus.value_or(QString())).toStdString()},
                          {"cancelable", module::tables::OrderCells::isCancelable(o)}});
    }
  }
  out["rows"] = rows;
  int dialogs = 0;
  for (QWidget* w : QApplication::allWidgets()) {
    if (w->objectName() == u"pcPopTipsDialog" && w->isVisible()) ++dialogs;
  }
  out["dialogs"] = dialogs;
  return out;
}

// Where the order's row (its middle) and its cancel chip are on the screen.
Json placeOf(const std::string& orderId) {
  auto* t = today();
  if (!t || !t->viewModel()) return Json::object();
  const int row = rowOf(*t->viewModel(), orderId);
  if (row < 0) return Json::object();
  table::GridView* grid = t->card()->table()->view();
  const theme::Styles& styles = theme::AppTheme::of(grid).styles();
  const QPoint chip = grid->viewport()->mapToGlobal(
      module::tables::RankList::chipRect(grid->cellRect(row, 0), 1, styles.rankList.cellPaddingH, styles)
          .center()
          .toPoint());
  const QPoint middle = grid->viewport()->mapToGlobal(QPoint(grid->viewport()->width() / 2,
                                                            int(grid->rowRect(row).center().y())));
  return Json{{"chipX", chip.x()}, {"chipY", chip.y()}, {"rowX", middle.x()}, {"rowY", middle.y()},
              {"winId", qint64(grid->window()->winId())}};
}

QCoro::Task<Json> askMain(QString name, Json data) {
  QCoro::Task<Json> answer = window::WindowManager::instance().invokeMethod(
      window::WMethod{std::move(name), module::main::TradeOrderMethodGroup::kGroup, std::move(data)},
      window::kMainWindowId);
  co_return co_await std::move(answer);
}

QCoro::Task<Json> probe(qint64, Json data) {
  const std::string action = data.is_object() ? data.value("action", std::string("state")) : std::string("state");
  if (action == "ask") {
    QCoro::Task<Json> asked = askMain(QString::fromStdString(data.value("name", std::string())),
                                      data.contains("data") ? data["data"] : Json(nullptr));
    Json out = Json::object();
    out["answer"] = co_await std::move(asked);
    co_return out;
  }
  if (action == "place") co_return placeOf(data.value("orderId", std::string()));
  if (action == "hotKey") {
    auto* t = today();
    const bool reached = t && t->card()->onHotKey(QString::fromStdString(data.value("id", std::string())));
    co_return Json{{"reached", reached}};
  }
  co_return state();
}

}  // namespace

extern "C" __attribute__((visibility("default"))) int qorvi_app_main(const QorviEngineHost* host, int argc,
                                                                     const char* const* argv) {
  return qorvi::test::runProbeApp(host, argc, argv, [] {
    window::CommonMethodHandler::registerMethod(QStringLiteral("trade_order_probe"), &probe);
  });
}
