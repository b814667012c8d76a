// The real application in a sub-window, with one more method of the group
// "common" ("stock_handicap_probe") through which the tests read the
// order-book window: its security, shown tab, segment centres on the screen,
// frame, price line, held ticks and statistics rows.
#include "support/probe_app.h"

#include "app/core/window/common_method_handler.h"
#include "app/module/quotes/pages/self_select/stock_handicap_page.h"
#include "app/module/quotes/pages/self_select/ticks_detail_page.h"
#include "app/module/quotes/pages/self_select/trade_statistics_page.h"
#include "app/module/utils/finance/custom_segment.h"

#include <QApplication>

namespace {

using namespace qorvi;
using module::quotes::StockHandicapContainer;

StockHandicapContainer* container() {
  for (QWidget* top : QApplication::topLevelWidgets()) {
    if (auto* found = top->findChild<StockHandicapContainer*>()) return found;
  }
  return nullptr;
}

Json state() {
  StockHandicapContainer* c = container();
  if (!c) return Json::object();
  module::quotes::StockHandicapPage* page = c->page();
  const QWidget* window = c->window();
  Json segments = Json::array();
  for (int i = 0; i < 2; ++i) {
    const QPoint centre = page->segment()->mapToGlobal(page->segment()->segmentRect(i).center());
    segments.push_back(Json{{"x", centre.x()}, {"y", centre.y()}});
  }
  Json line = Json::array();
  for (const QString& t : page->info()->texts()) line.push_back(t.toStdString());
  const auto& ticks = page->ticks()->viewModel();
  Json out{{"kind", "stock_handicap"},
           {"symbol", c->viewModel().symbol().toStdString()},
           {"selectIndex", c->viewModel().selectIndex()},
           {"page", page->currentPage()},
           {"segments", segments},
           {"winId", qint64(window->winId())},
           {"frame",
            {{"width", window->width()},
             {"height", window->height()},
             {"minWidth", window->minimumWidth()},
             {"minHeight", window->minimumHeight()}}},
           {"line", line},
           {"ticks", ticks.count()},
           {"pushed", ticks.latestSerial().has_value()},
           {"rows", page->statistics() ? static_cast<int>(page->statistics()->viewModel().rows().size()) : -1}};
  return out;
}

QCoro::Task<Json> probe(qint64, Json) { co_return state(); }

}  // namespace

extern "C" __attribute__((visibility("default"))) int qorvi_app_main(const QorviEngineHost* host, int argc,
                                                                     const char* const* argv) {
  return qorvi::test::runProbeApp(host, argc, argv, [] {
    window::CommonMethodHandler::registerMethod(QStringLiteral("stock_handicap_probe"), &probe);
  });
}
