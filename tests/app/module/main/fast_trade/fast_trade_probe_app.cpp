// The real application in a sub-window, with one more method of the group
// "common" ("fast_trade_probe") through which the tests read a trading
// window: its kind, security, mode, loaded order, lower tab, frame limits
// and native title. For the bench: a bare window of one label (kind
// "bare_label"), each window's first frame ("firstFrameMs", ms since the
// epoch), the time from a switch of security to the rebuilt panels painted,
// and {"action": "close"}.
#include "support/probe_app.h"

#include "app/core/window/common_method_handler.h"
#include "app/core/window/window_manager.h"
#include "app/module/main/pages/function/fast_trade/fast_trade_container.h"
#include "app/module/main/pages/function/fast_trade/fast_trade_page.h"
#include "app/module/utils/function/fast_trade/fast_trade_view_model.h"
#include "app/module/utils/tables/trade_order_and_position/trade_order_position.h"
#include "app/module/utils/trade/action/trade_action.h"
#include "app/module/utils/trade/action/trade_action_container.h"
#include "app/providers/account_manager.h"
#include "app/widgets/loading/loading_controller.h"
#include "app/module/utils/trade/action/trade_action_controller.h"
#include "utils/enum_support.h"

#include "app/core/window/sub_window_entry.h"

#include <QApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QLabel>

namespace {

using namespace qorvi;
using module::main::FastTradeContainer;

qint64 firstFrameMs = 0;

// The first paint of a trading page with its order panel, or of the label.
class FirstFrameWatch final : public QObject {
public:
  using QObject::QObject;

protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (firstFrameMs != 0 || event->type() != QEvent::Paint) return false;
    if (auto* page = qobject_cast<module::main::FastTradePage*>(watched); page && page->orderPanel()) {
      firstFrameMs = QDateTime::currentMSecsSinceEpoch();
    } else if (watched->objectName() == u"bareLabel") {
      firstFrameMs = QDateTime::currentMSecsSinceEpoch();
    }
    return false;
  }
};

QCoro::Task<void> watchFirstFrame() {
  qApp->installEventFilter(new FirstFrameWatch(qApp));
  co_return;
}

class BareLabelInfo final : public window::WindowInfo {
public:
  [[nodiscard]] QString type() const override { return QStringLiteral("bare_label"); }
  [[nodiscard]] QWidget* windowEntry(QWidget* parent) override {
    auto* label = new QLabel(QStringLiteral("快捷交易"), parent);
    label->setObjectName(QStringLiteral("bareLabel"));
    return label;
  }
};

// From a switch of security to the new order panel and order book painted, in ms.
double switchMs(FastTradeContainer* c, const QString& symbol) {
  QElapsedTimer timer;
  timer.start();
  c->model().updateAssetId(symbol, false);
  c->page()->repaint();
  return double(timer.nsecsElapsed()) / 1e6;
}

FastTradeContainer* container() {
  for (QWidget* top : QApplication::topLevelWidgets()) {
    if (auto* found = top->findChild<FastTradeContainer*>()) return found;
  }
  return nullptr;
}

int dialogs() {
  int shown = 0;
  for (QWidget* w : QApplication::allWidgets()) {
    if (w->objectName() == u"pcPopTipsDialog" && w->isVisible()) ++shown;
  }
  return shown;
}

// Where the shown dialog's confirming button is on the screen.
Json okButton() {
  for (QWidget* w : QApplication::allWidgets()) {
    if ((w->objectName() == u"tipsOk" || w->objectName() == u"popTipsOk") && w->isVisible()) {
      const QPoint at = w->mapToGlobal(w->rect().center());
      return Json{{"x", at.x()}, {"y", at.y()}};
    }
  }
  return nullptr;
}

// The toast or loading text showing, if any.
Json toastText() {
  const auto& shown = ui::LoadingController::instance().content();
  return shown && shown->status ? Json(shown->status->toStdString()) : Json(nullptr);
}

Json panelState(FastTradeContainer* c) {
  module::trade::TradeActionContainer* order = c->page()->orderPanel();
  module::trade::TradeAction* panel = order ? order->panel() : nullptr;
  if (!panel) return Json::object();
  return Json{{"assetId", panel->newAssetId.toStdString()},
              {"price", panel->price},
              {"quantity", panel->quantity},
              {"lotSize", panel->lotSize},
              {"login", providers::AccountManager::shared().isAccountLogin()}};
}

QCoro::Task<Json> probe(qint64, Json data) {
  FastTradeContainer* c = container();
  const std::shared_ptr<window::WindowInfo> info = window::WindowManager::instance().currentWindowInfo();
  const std::string action = data.is_object() ? data.value("action", std::string()) : std::string();
  if (action == "close") {
    QCoro::Task<void> closing = window::WindowManager::closeCurrentWindow();
    co_await std::move(closing);
    co_return Json::object();
  }
  if (action == "firstFrame" || (!c && info && info->type() == u"bare_label")) {
    co_return Json{{"firstFrameMs", firstFrameMs}};
  }
  if (c && action == "switch") {
    co_return Json{{"switchMs", switchMs(c, QString::fromStdString(data.value("symbol", std::string())))}};
  }
  // {"action": "order", "price", "quantity"}: a buy through the panel's handle.
  if (c && action == "order") {
    c->controller().onCurrentPriceChange(data.value("price", 0.0));
    c->controller().onCurrentAmountChange(data.value("quantity", 0.0));
    c->controller().trade(false);
    co_return Json::object();
  }
  if (!c || !info) co_return Json::object();
  const module::function::FastTradeViewModel& vm = c->model();
  const QWidget* window = c->window();
  module::tables::TradeOrderPosition* area = c->page()->ordersAndPositions();
  co_return Json{{"kind", info->type().toStdString()},
                 {"firstFrameMs", firstFrameMs},
                 {"assetId", vm.assetId().toStdString()},
                 {"mode", std::string(utils::enumName(vm.tradePageMode()))},
                 {"orderId", vm.order() ? vm.order()->orderId.value_or(QString()).toStdString() : std::string()},
                 {"tab", area ? area->currentIndex() : -1},
                 {"title", window->windowTitle().toStdString()},
                 {"dialogs", dialogs()},
                 {"ok", okButton()},
                 {"toast", toastText()},
                 {"panel", panelState(c)},
                 {"winId", qint64(window->winId())},
                 {"frame",
                  {{"width", window->width()},
                   {"height", window->height()},
                   {"minWidth", window->minimumWidth()},
                   {"minHeight", window->minimumHeight()},
                   {"maxWidth", window->maximumWidth()},
                   {"maxHeight", window->maximumHeight()}}}};
}

}  // namespace

extern "C" __attribute__((visibility("default"))) int qorvi_app_main(const QorviEngineHost* host, int argc,
                                                                     const char* const* argv) {
  return qorvi::test::runProbeApp(host, argc, argv, [] {
    window::CommonMethodHandler::registerMethod(QStringLiteral("fast_trade_probe"), &probe);
    window::WindowManager::instance().registerWindow(
        QStringLiteral("bare_label"), [](const Json&) -> std::shared_ptr<window::WindowInfo> {
          return std::make_shared<BareLabelInfo>();
        });
    window::SubWindowStartup::addStep(&watchFirstFrame);
  });
}
