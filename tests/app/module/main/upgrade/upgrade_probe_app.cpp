// The real application in the upgrade window, with one more method of the
// group "common" ("upgrade_probe") through which the tests read the page and
// press its buttons.
#include "support/probe_app.h"

#include "app/core/window/common_method_handler.h"
#include "app/module/main/upgrade/upgrade_page.h"

#include <QApplication>

namespace {

using namespace qorvi;
using namespace qorvi::upgrade;

UpgradePage* page() {
  for (QWidget* top : QApplication::topLevelWidgets()) {
    if (auto* found = top->findChild<UpgradePage*>()) return found;
  }
  return nullptr;
}

QCoro::Task<Json> probe(qint64, Json data) {
  const std::string action = data.value("action", std::string("state"));
  UpgradePage* p = page();
  Json out = Json::object();
  if (p == nullptr) co_return out;
  if (action == "left") p->model().onTapLeft();
  if (action == "right") p->model().onTapRight();
  out["title"] = p->content()->titleText().toStdString();
  out["left"] = p->content()->buttons()->leftText().toStdString();
  out["right"] = p->content()->buttons()->rightText().toStdString();
  out["height"] = p->window()->height();
  co_return out;
}

}  // namespace

extern "C" __attribute__((visibility("default"))) int qorvi_app_main(const QorviEngineHost* host, int argc,
                                                                     const char* const* argv) {
  return qorvi::test::runProbeApp(host, argc, argv, [] {
    window::CommonMethodHandler::registerMethod(QStringLiteral("upgrade_probe"), &probe);
  });
}
