// The real application in a sub-window, with one more method of the group
// "common" ("order_detail_probe") through which the tests read an order-detail
// window: its kind, frame, load state, order number, rows and deals, and
// what it hears of the trading session; {"action": "painted", "orderNo"} when
// the body first painted that order loaded (for the benches).
#include "support/probe_app.h"

#include "app/core/window/common_method_handler.h"
#include "app/module/utils/tables/trade_order_detail/order_detail_content.h"
#include "app/module/utils/tables/trade_order_detail/order_detail_page.h"
#include "app/module/utils/tables/trade_order_detail/trade_order_detail_method_group.h"

#include <QApplication>
#include <chrono>
#include <map>

namespace {

using namespace qorvi;
using namespace qorvi::module::tables;

template <class T>
T* find() {
  for (QWidget* top : QApplication::topLevelWidgets()) {
    if (auto* found = top->findChild<T*>()) return found;
  }
  return nullptr;
}

Json rowsOf(const OrderDetailBody* body) {
  Json rows = Json::object();
  for (const DetailRow& r : body->rows()) rows[r.label.toStdString()] = r.content.toStdString();
  return rows;
}

Json frameOf(const QWidget* w) {
  const QWidget* window = w->window();
  return Json{{"width", window->width()},
              {"height", window->height()},
              {"minWidth", window->minimumWidth()},
              {"minHeight", window->minimumHeight()}};
}

// When the body first painted an order loaded (steady clock, ns), by order number.
std::map<std::string, qint64>& paintedAt() {
  static std::map<std::string, qint64> at;
  return at;
}

class PaintWatch final : public QObject {
public:
  explicit PaintWatch(OrderDetailContainer* container) : QObject(container), _container(container) {
    setObjectName(QStringLiteral("orderDetailPaintWatch"));
  }

protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && _container->model().loadStatus() == LoadStatus::success) {
      const qint64 now = std::chrono::duration_cast<std::chrono::nanoseconds>(
                             std::chrono::steady_clock::now().time_since_epoch()).count();
      paintedAt().try_emplace(_container->model().selectOrderNo().toStdString(), now);
    }
    return QObject::eventFilter(watched, event);
  }

private:
  OrderDetailContainer* _container;
};

void watchPaints() {
  auto* today = find<OrderDetailContainer>();
  if (!today || today->findChild<QObject*>(QStringLiteral("orderDetailPaintWatch"), Qt::FindDirectChildrenOnly)) return;
  today->page()->body()->installEventFilter(new PaintWatch(today));
}

Json state() {
  if (auto* today = find<OrderDetailContainer>()) {
    const OrderDetailViewModel& vm = today->model();
    Json deals = Json::array();
    for (const DealItem& d : vm.dealItems()) deals.push_back(d.toJson());
    return Json{{"kind", "today"},
                {"orderNo", vm.selectOrderNo().toStdString()},
                {"status", std::string(utils::enumName(vm.loadStatus()))},
                {"rows", rowsOf(today->page()->body())},
                {"deals", deals},
                {"frame", frameOf(today)}};
  }
  if (auto* past = find<HistoryOrderDetailContainer>()) {
    return Json{{"kind", "history"},
                {"orderNo", past->model().selectOrderId().toStdString()},
                {"rows", rowsOf(past->page()->body())},
                {"frame", frameOf(past)}};
  }
  return Json::object();
}

QCoro::Task<Json> probe(qint64, Json data) {
  // What this window is told of the session when it asks the main window.
  if (data.is_object() && data.value("action", std::string()) == "session") {
    QCoro::Task<QString> asked = TradeOrderDetailWindowMethods::getTradeSession();
    const QString session = co_await std::move(asked);
    Json out = Json::object();
    out["session"] = session.toStdString();
    co_return out;
  }
  const std::string action = data.is_object() ? data.value("action", std::string("state")) : std::string("state");
  if (action == "painted") {
    watchPaints();
    const std::string orderNo = data.value("orderNo", std::string());
    const auto it = paintedAt().find(orderNo);
    Json out = Json::object();
    out["paintedNs"] = it == paintedAt().end() ? qint64(-1) : it->second;
    co_return out;
  }
  if (action == "reset") {
    watchPaints();
    paintedAt().clear();
  }
  co_return state();
}

}  // namespace

extern "C" __attribute__((visibility("default"))) int qorvi_app_main(const QorviEngineHost* host, int argc,
                                                                     const char* const* argv) {
  return qorvi::test::runProbeApp(host, argc, argv, [] {
    window::CommonMethodHandler::registerMethod(QStringLiteral("order_detail_probe"), &probe);
  });
}
