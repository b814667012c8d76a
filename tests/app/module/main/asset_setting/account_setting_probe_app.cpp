// The real application in a sub-window, with one more method of the group
// "common" ("account_setting_probe") through which the tests read and drive
// the trade-account settings window: what its page shows, its frame, the
// dialogs over it, the second confirmation, the login validity, the password
// page and the unbinding's code step. {"action": "painted"} answers when this
// process first painted the settings card with an account and when it first
// painted the message centre (steady clock, ns; -1 when not yet), for the
// bench.
#include "support/probe_app.h"

#include "app/core/window/common_method_handler.h"
#include "app/core/window/sub_window_entry.h"
#include "app/module/_main/pages/message/message_container.h"
#include "app/module/main/pages/asset/setting/account_setting_card.h"
#include "app/module/main/pages/asset/setting/account_setting_container.h"
#include "app/module/main/pages/asset/setting/account_setting_page.h"
#include "app/module/main/pages/asset/setting/account_setting_view_model.h"
#include "app/module/utils/user_account/account_manage_row.h"
#include "app/module/main/pages/asset/setting/change_password_container.h"
#include "app/module/main/pages/asset/setting/change_password_page.h"
#include "app/module/main/pages/asset/setting/change_password_view_model.h"
#include "app/widgets/button/qorv_button.h"
#include "app/widgets/dialog/qorv_dialog.h"
#include "app/widgets/dialog/qorv_dialog_action.h"
#include "app/widgets/select/select.h"
#include "app/widgets/switch/qorv_switch.h"
#include "async/spawn.h"

#include <QApplication>
#include <chrono>

namespace {

using namespace qorvi;
using namespace qorvi::module::main;

template <class T>
T* find() {
  for (QWidget* top : QApplication::topLevelWidgets()) {
    if (auto* found = top->findChild<T*>()) return found;
  }
  return nullptr;
}

QList<ui::QORVDialog*> openDialogs() {
  QList<ui::QORVDialog*> out;
  for (QWidget* top : QApplication::topLevelWidgets()) {
    for (ui::QORVDialog* d : top->findChildren<ui::QORVDialog*>()) {
      if (d->isVisible()) out << d;
    }
  }
  return out;
}

qint64 steadyNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

qint64 settingPaintedNs = -1;
qint64 messagePaintedNs = -1;

// Watches every paint of the process until both firsts are seen.
class FirstPaintWatch final : public QObject {
public:
  using QObject::QObject;

protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::Paint || (settingPaintedNs >= 0 && messagePaintedNs >= 0)) return false;
    if (settingPaintedNs < 0) {
      if (auto* card = qobject_cast<AccountSettingCard*>(watched); card && !card->numberText().isEmpty()) {
        settingPaintedNs = steadyNs();
      }
    }
    if (messagePaintedNs < 0 && watched->isWidgetType()) {
      for (QObject* o = watched; o != nullptr; o = o->parent()) {
        if (qobject_cast<module::main2::MessageContainer*>(o)) {
          messagePaintedNs = steadyNs();
          break;
        }
      }
    }
    return false;
  }
};

QCoro::Task<void> watchFirstPaints() {
  qApp->installEventFilter(new FirstPaintWatch(qApp));
  co_return;
}

Json state() {
  Json out = Json::object();
  auto* container = find<AccountSettingContainer>();
  out["open"] = container != nullptr;
  if (!container) return out;
  AccountSettingPage* page = container->page();
  const QWidget* window = container->window();
  out["frame"] = Json{{"width", window->width()},
                      {"height", window->height()},
                      {"minWidth", window->minimumWidth()},
                      {"minHeight", window->minimumHeight()},
                      {"maxWidth", window->maximumWidth()},
                      {"maxHeight", window->maximumHeight()}};
  out["content"] = page->content()->isVisible();
  out["number"] = page->card()->numberText().toStdString();
  out["alias"] = page->card()->aliasText().toStdString();
  out["badge"] = page->card()->badgeText().toStdString();
  out["login"] = page->card()->isLogin();
  out["biology2FA"] = page->biology2FASwitch()->value();
  out["selected"] = page->expireSelect()->selectedItem().value.toStdString();
  out["selectedLabel"] = page->expireSelect()->selectedItem().label.toStdString();
  Json rows = Json::array();
  for (const module::AccountManageRow* r : page->rows()) rows.push_back(r->options().title.toStdString());
  out["rows"] = rows;
  out["dialogs"] = openDialogs().size();
  if (auto* password = find<ChangePasswordContainer>()) {
    out["passwordPage"] = password->isVisible();
    out["passwordError"] = password->page()->errorText().toStdString();
    out["passwordDisabled"] = password->viewModel().buttonDisabled();
  }
  return out;
}

void pressConfirm() {
  const QList<ui::QORVDialog*> dialogs = openDialogs();
  if (dialogs.isEmpty()) return;
  for (ui::QORVDialogAction* a : dialogs.last()->findChildren<ui::QORVDialogAction*>()) {
    if (a->type() == ui::QORVDialogActionType::primary) {
      QWidget* button = a->button();
      test::sendClick(button, QPointF(button->width() / 2.0, button->height() / 2.0));
      return;
    }
  }
}

QCoro::Task<Json> probe(qint64, Json data) {
  const std::string action = data.is_object() ? data.value("action", std::string("state")) : std::string("state");
  auto* container = find<AccountSettingContainer>();
  if (action == "painted") co_return Json{{"settingNs", settingPaintedNs}, {"messageNs", messagePaintedNs}};
  if (!container) co_return state();
  AccountSettingViewModel& vm = container->viewModel();
  AccountSettingPage* page = container->page();
  if (action == "confirmBiology2FA") {
    const bool stored = co_await vm.confirmBiology2FA(data.value("value", false));
    co_return Json{{"stored", stored}};
  }
  if (action == "switchAt") {
    // Where a pointer clicks the switch, and the window that takes the keys.
    QWidget* sw = page->biology2FASwitch();
    const QPoint at = sw->mapToGlobal(sw->rect().center());
    co_return Json{{"x", at.x()}, {"y", at.y()}, {"window", qint64(sw->window()->winId())}};
  }
  if (action == "toggle") {
    async::spawn(vm.toggleBiology2FA(page, data.value("value", false)));
  } else if (action == "pressConfirm") {
    pressConfirm();
  } else if (action == "expire") {
    page->expireSelect()->choose(data.value("index", 0));
  } else if (action == "changePassword") {
    vm.changePassword(page);
  } else if (action == "typePassword") {
    if (auto* password = find<ChangePasswordContainer>()) {
      ChangePasswordViewModel& p = password->viewModel();
      p.setOldPassword(QString::fromStdString(data.value("old", std::string())));
      p.setNewPassword(QString::fromStdString(data.value("new", std::string())));
      p.setConfirmPassword(QString::fromStdString(data.value("confirm", std::string())));
    }
  } else if (action == "submitPassword") {
    if (auto* password = find<ChangePasswordContainer>()) password->page()->submit();
  } else if (action == "submitUnbind") {
    const bool ok = co_await vm.submitUnbindCode(page, QString::fromStdString(data.value("code", std::string())),
                                                 data.value("captchaId", qint64(0)));
    co_return Json{{"ok", ok}};
  }
  co_return state();
}

}  // namespace

extern "C" __attribute__((visibility("default"))) int qorvi_app_main(const QorviEngineHost* host, int argc,
                                                                     const char* const* argv) {
  return qorvi::test::runProbeApp(host, argc, argv, [] {
    window::CommonMethodHandler::registerMethod(QStringLiteral("account_setting_probe"), &probe);
    window::SubWindowStartup::addStep(&watchFirstPaints);
  });
}
