// The real application in a sub-window, with one more method of the group
// "common" ("record_probe") that reads and drives the record window shown:
// {"action": "state"} its title, rows, load state, captions and markets;
// "market" {"value"} a chip of the market panel, chosen as a tap does;
// "export" the export button's action; "reload" the statements' pull-down;
// "download" the first statement.
// The save panel answers a file in QORVI_PROBE_SAVE_DIR.
#include "support/probe_app.h"

#include "app/core/utils/app_utils.h"
#include "app/core/window/common_method_handler.h"
#include "app/module/main/pages/function/my_statement/my_statement_page.h"
#include "app/module/main/pages/function/rollover_record/rollover_record_page.h"
#include "app/module/utils/function/records/record_filter_strip.h"
#include "app/widgets/chips/button_group.h"
#include "app/widgets/chips/rollover_filters.h"
#include "async/spawn.h"
#include "utils/enum_support.h"

#include <QApplication>
#include <QDir>

namespace {

using namespace qorvi;
using module::main::MyStatementContainer;
using module::main::RolloverRecordContainer;

template <class T>
T* shown() {
  for (QWidget* top : QApplication::topLevelWidgets()) {
    if (!top->isVisible()) continue;
    if (auto* found = top->findChild<T*>()) return found;
  }
  return nullptr;
}

// After the application bound its own host: the save panel answers a file
// of the test's folder.
void answerSavePanels() {
  AppUtilsHost files = AppUtils::host();
  files.savePath = [](QString suggested, QString) -> QCoro::Task<std::optional<QString>> {
    co_return QDir(qEnvironmentVariable("QORVI_PROBE_SAVE_DIR")).filePath(suggested);
  };
  AppUtils::setHost(std::move(files));
}

QCoro::Task<Json> probe(qint64, Json data) {
  answerSavePanels();
  const std::string action = data.is_object() ? data.value("action", std::string()) : std::string();
  if (auto* rollover = shown<RolloverRecordContainer>()) {
    auto& vm = rollover->model();
    if (action == "market") {
      rollover->page()->tapHeaderItem(0);
      auto* panel = qobject_cast<ui::StatusFilter*>(rollover->page()->dropDown()->panel());
      if (!panel) co_return Json(false);
      panel->group()->options().onChanged(QString::fromStdString(data.value("value", std::string())));
      co_return Json(true);
    }
    if (action == "export") {
      async::spawn(vm.exportRollovers());
      co_return Json(true);
    }
    Json markets = Json::array();
    for (const auto& r : vm.rolloverList) markets.push_back(r.marketCode.value_or(QString()).toStdString());
    // Where a real click lands, on the screen: the market item, and the
    // "港股" chip while the market panel is open.
    const auto screenPoint = [](const QWidget* w, QPointF local) {
      const QPoint at = w->mapToGlobal(local.toPoint());
      return Json{at.x(), at.y()};
    };
    auto* strip = rollover->page()->strip();
    Json chip = nullptr;
    if (auto* panel = qobject_cast<ui::StatusFilter*>(rollover->page()->dropDown()->panel());
        panel && rollover->page()->dropDown()->isVisible()) {
      chip = screenPoint(panel->group(), panel->group()->labelRect(1).center());
    }
    co_return Json{{"kind", "rolloverRecord"},
                   {"title", rollover->window()->windowTitle().toStdString()},
                   {"rows", vm.rolloverList.size()},
                   {"loadState", std::string(utils::enumName(vm.store().loadStatus.value()))},
                   {"titles", Json{vm.filterTitles.value(0).toStdString(), vm.filterTitles.value(1).toStdString()}},
                   {"markets", std::move(markets)},
                   {"winId", qint64(rollover->window()->winId())},
                   {"marketItem", screenPoint(strip, QRectF(strip->itemRect(0)).center())},
                   {"panelOpen", vm.store().showFilter.value()},
                   {"hkChip", std::move(chip)}};
  }
  if (auto* statements = shown<MyStatementContainer>()) {
    auto& vm = statements->model();
    if (action == "reload") {
      async::spawn(vm.filterRequestData(vm.startDate, vm.endDate, vm.store().filterStatus.value()));
      co_return Json(true);
    }
    if (action == "download") {
      if (vm.statements.empty() || !vm.statements[0].statements || vm.statements[0].statements->empty()) {
        co_return Json(false);
      }
      async::spawn(statements->page()->download(vm.statements[0].statements->at(0)));
      co_return Json(true);
    }
    Json first = nullptr;
    if (!vm.statements.empty() && vm.statements[0].statements && !vm.statements[0].statements->empty()) {
      first = vm.statements[0].statements->at(0).toJson();
    }
    co_return Json{{"kind", "myStatement"},
                   {"title", statements->window()->windowTitle().toStdString()},
                   {"months", vm.statements.size()},
                   {"loadState", std::string(utils::enumName(vm.store().loadState.value()))},
                   {"titles", Json{vm.headerTitles.value(0).toStdString(), vm.headerTitles.value(1).toStdString()}},
                   {"first", std::move(first)}};
  }
  co_return Json();
}

}  // namespace

extern "C" __attribute__((visibility("default"))) int qorvi_app_main(const QorviEngineHost* host, int argc,
                                                                     const char* const* argv) {
  return qorvi::test::runProbeApp(host, argc, argv, [] {
    window::CommonMethodHandler::registerMethod(QStringLiteral("record_probe"), &probe);
  });
}
