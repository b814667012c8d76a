// The real application in the upgrade window (and in the settings window
// whose about page asks for a check), with one more method of the group
// "common" ("upgrade_probe") through which the tests read the page, press its
// buttons and find the version check for a real click.
#include "support/probe_app.h"

#include "app/core/window/common_method_handler.h"
#include "app/module/main/pages/desktop_main_layout/settings/settings_tap_label.h"
#include "app/module/main/pages/desktop_main_layout/settings/version_info_content.h"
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

// Where the about page's check button is on the screen, and whether a check runs.
Json versionCheck() {
  for (QWidget* top : QApplication::topLevelWidgets()) {
    for (auto* item : top->findChildren<module::main::VersionCheckItem*>()) {
      if (!item->isVisible()) continue;
      QWidget* button = item->checkButton();
      const QPoint centre = button->mapToGlobal(button->rect().center());
      return Json{{"winId", static_cast<qint64>(item->window()->winId())}, {"x", centre.x()}, {"y", centre.y()},
                  {"buttonShown", button->isVisible()}, {"checking", item->isChecking()}};
    }
  }
  return Json::object();
}

QCoro::Task<Json> probe(qint64, Json data) {
  const std::string action = data.value("action", std::string("state"));
  if (action == "versionCheck") co_return versionCheck();
  UpgradePage* p = page();
  Json out = Json::object();
  if (p == nullptr) co_return out;
  if (action == "left") p->model().onTapLeft();
  if (action == "right") p->model().onTapRight();
  out["title"] = p->content()->titleText().toStdString();
  out["subtitle"] = p->content()->subtitleText().toStdString();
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
