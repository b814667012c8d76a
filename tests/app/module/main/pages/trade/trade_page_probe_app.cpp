// The real application in a sub-window, with one more method of the group
// "common" ("trade_page_probe") through which the trade page's tests read
// a trading window (fast trade, grey market, modify): its kind, the order
// panel's security, the name its symbol field shows, its price, purchasing
// power and best ask, the grey-market field and its list, the grey-market
// notice, and the confirmation's rows. Actions: "submit" (the panel's buy
// through its handle), "cancel" (the confirmation's Cancel), "notice" with
// "tick" and "ack" (the notice's tick and its button).
#include "support/probe_app.h"

#include "app/core/window/common_method_handler.h"
#include "app/core/window/window_manager.h"
#include "app/module/main/pages/function/fast_trade/fast_trade_container.h"
#include "app/module/main/pages/function/fast_trade/fast_trade_page.h"
#include "app/module/utils/handicap/handicap_level.h"
#include "app/module/utils/handicap/handicap_level_profile_adapter.h"
#include "app/module/utils/trade/action/trade_action.h"
#include "app/module/utils/trade/action/trade_action_container.h"
#include "app/module/utils/trade/action/trade_action_controller.h"
#include "app/module/utils/trade/grey_market/trade_grey_market_dialog.h"
#include "app/module/utils/trade/grey_market/trade_page_grey_search.h"
#include "app/module/utils/trade/handicap/trade_page_handicap.h"
#include "app/module/utils/trade/handicap/trade_page_handicap_container.h"
#include "app/module/utils/trade/search/trade_page_search_view_model.h"
#include "app/module/utils/trade/widgets/trade_page_asset_panel.h"
#include "app/widgets/loading/toast_text.h"

#include <QApplication>
#include <QLineEdit>

namespace {

using namespace qorvi;
using module::main::FastTradeContainer;
using module::trade::TradeAction;
using module::trade::TradeGreyMarketDialog;

FastTradeContainer* container() {
  for (QWidget* top : QApplication::topLevelWidgets()) {
    if (auto* found = top->findChild<FastTradeContainer*>()) return found;
  }
  return nullptr;
}

TradeAction* panel(FastTradeContainer* c) {
  module::trade::TradeActionContainer* order = c ? c->page()->orderPanel() : nullptr;
  return order ? order->panel() : nullptr;
}

QWidget* visibleNamed(const QString& name) {
  for (QWidget* w : QApplication::allWidgets()) {
    if (w->objectName() == name && w->isVisible()) return w;
  }
  return nullptr;
}

TradeGreyMarketDialog* shownNotice() {
  for (QWidget* top : QApplication::topLevelWidgets()) {
    for (auto* notice : top->findChildren<TradeGreyMarketDialog*>()) {
      if (notice->isVisible()) return notice;
    }
  }
  return nullptr;
}

Json confirmationValues() {
  Json values = Json::array();
  QWidget* rows = visibleNamed(QStringLiteral("orderConfirmRows"));
  if (!rows) return nullptr;
  for (auto* v : rows->findChildren<ui::ToastText*>(QStringLiteral("renderItemValue"))) {
    values.push_back(v->text().toStdString());
  }
  return values;
}

std::optional<double> bestAsk(FastTradeContainer* c) {
  module::trade::TradePageHandicapContainer* book = c->page()->handicap();
  module::handicap::HandicapLevel* levels =
      book && book->panel() && book->panel()->levelView() ? book->panel()->levelView()->level() : nullptr;
  const quote::OrderListElement* best = levels ? levels->entry(module::handicap::HandicapDirection::sell, 0) : nullptr;
  return best ? best->price : std::nullopt;
}

Json rectOf(const QWidget* w) {
  if (!w) return nullptr;
  const QPoint at = w->mapToGlobal(QPoint(0, 0));
  return Json{{"x", at.x()}, {"y", at.y()}, {"width", w->width()}, {"height", w->height()}};
}

Json panelState(FastTradeContainer* c) {
  TradeAction* p = panel(c);
  if (!p) return Json::object();
  const std::optional<double> ask = bestAsk(c);
  const auto& assets = p->assetPanel()->inputs().mainAssets;
  Json state{{"assetId", p->newAssetId.toStdString()},
             {"name", module::trade::TradePageSearchViewModel::getStockName(p, p->newAssetId, QString()).toStdString()},
             {"price", p->price},
             {"quantity", p->quantity},
             {"purchasingPower", assets ? assets->purchasingPower : 0.0},
             {"bestAsk", ask ? Json(*ask) : Json(nullptr)},
             {"greySearch", p->greySearch() != nullptr},
             {"searchContainer", p->searchContainer() != nullptr}};
  if (module::trade::TradePageGreySearch* grey = p->greySearch()) {
    Json rows = Json::array();
    for (const QString& s : grey->resultSymbols()) rows.push_back(s.toStdString());
    state["grey"] = Json{{"readOnly", grey->field() == nullptr},
                         {"field", rectOf(grey->field())},
                         {"hasFocus", grey->field() && grey->field()->hasFocus()},
                         {"popup", grey->popupShown()},
                         {"rows", rows}};
  }
  return state;
}

QCoro::Task<Json> probe(qint64, Json data) {
  FastTradeContainer* c = container();
  const std::shared_ptr<window::WindowInfo> info = window::WindowManager::instance().currentWindowInfo();
  const std::string action = data.is_object() ? data.value("action", std::string()) : std::string();
  if (c && action == "submit") {
    c->controller().trade(data.value("sell", false));
    co_return Json::object();
  }
  if (action == "cancel") {
    if (auto* cancel = visibleNamed(QStringLiteral("tipsCancel"))) test::sendClick(cancel, cancel->rect().center());
    co_return Json::object();
  }
  if (action == "notice") {
    if (TradeGreyMarketDialog* notice = shownNotice()) {
      if (data.value("tick", false)) notice->toggle();
      if (data.value("ack", false)) notice->submit();
    }
    co_return Json::object();
  }
  if (!c || !info) co_return Json::object();
  co_return Json{{"kind", info->type().toStdString()},
                 {"winId", qint64(c->window()->winId())},
                 {"panel", panelState(c)},
                 {"notice", shownNotice() != nullptr},
                 {"confirmation", confirmationValues()}};
}

}  // namespace

extern "C" __attribute__((visibility("default"))) int qorvi_app_main(const QorviEngineHost* host, int argc,
                                                                     const char* const* argv) {
  return qorvi::test::runProbeApp(host, argc, argv, [] {
    window::CommonMethodHandler::registerMethod(QStringLiteral("trade_page_probe"), &probe);
  });
}
