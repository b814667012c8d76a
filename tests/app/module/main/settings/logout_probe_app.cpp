// The real application in a sub-window, with one more method of the group
// "common" ("logout_probe") through which the tests tap the settings window's
// log-out button and its dialog's confirmation as the user would, and read
// what the window shows: the dialog's question and the toast's text.
#include "support/probe_app.h"

#include "app/core/window/common_method_handler.h"
#include "app/module/main/pages/desktop_main_layout/settings/setting_left_menu.h"
#include "app/providers/user_manager.h"
#include "app/widgets/dialog/qorv_dialog.h"
#include "app/widgets/dialog/qorv_dialog_action.h"
#include "app/widgets/button/qorv_button.h"
#include "app/widgets/loading/indicator_container.h"
#include "app/widgets/loading/toast_text.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTimer>

namespace {

using namespace qorvi;

template <class W>
QList<W*> findAll() {
  QList<W*> out;
  for (QWidget* top : QApplication::topLevelWidgets()) out += top->findChildren<W*>();
  return out;
}

void click(QWidget* widget, QPointF at) {
  QMouseEvent press(QEvent::MouseButtonPress, at, widget->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  QMouseEvent release(QEvent::MouseButtonRelease, at, widget->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                      Qt::NoModifier);
  QCoreApplication::sendEvent(widget, &press);
  QCoreApplication::sendEvent(widget, &release);
}

ui::QORVDialog* activeDialog() {
  for (ui::QORVDialog* dialog : findAll<ui::QORVDialog>()) {
    if (dialog->isVisible()) return dialog;
  }
  return nullptr;
}

Json state() {
  Json out = Json::object();
  ui::QORVDialog* dialog = activeDialog();
  out["dialog"] = dialog != nullptr ? Json(dialog->options().content.value_or(QString()).toStdString()) : Json();
  Json toasts = Json::array();
  for (ui::IndicatorContainer* box : findAll<ui::IndicatorContainer>()) {
    if (box->isVisible() && box->statusText() != nullptr) toasts.push_back(box->statusText()->text().toStdString());
  }
  out["toasts"] = toasts;
  out["signedIn"] = providers::UserManager::shared().isLogin();
  return out;
}

QCoro::Task<Json> probe(qint64, Json data) {
  const std::string action = data.value("action", std::string("state"));
  if (action == "tapLogout") {
    const QList<module::main::SettingLeftMenu*> menus = findAll<module::main::SettingLeftMenu>();
    if (!menus.isEmpty()) click(menus.front(), menus.front()->logoutRect().center());
  } else if (action == "confirm") {
    // After the answer: the main window closes this window while logging out.
    QTimer::singleShot(0, [] {
      ui::QORVDialog* dialog = activeDialog();
      if (dialog == nullptr) return;
      for (ui::QORVDialogAction* action : dialog->findChildren<ui::QORVDialogAction*>()) {
        if (action->button() != nullptr && action->isVisible()) {
          click(action->button(), action->button()->rect().center());
          return;
        }
      }
    });
  }
  co_return state();
}

}  // namespace

extern "C" __attribute__((visibility("default"))) int qorvi_app_main(const QorviEngineHost* host, int argc,
                                                                     const char* const* argv) {
  return qorvi::test::runProbeApp(host, argc, argv, [] {
    window::CommonMethodHandler::registerMethod(QStringLiteral("logout_probe"), &probe);
  });
}
