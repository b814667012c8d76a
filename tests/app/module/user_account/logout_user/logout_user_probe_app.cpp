// The real application in a sub-window, with one more method of the group
// "common" ("logout_probe") through which the tests read and drive the
// log-off window: its frame, its page's texts and number, and the user's
// state in this window; "declineAt" tells where "不同意" is on the screen,
// "decline" presses it, "submit" hands the code
// card's submit a code and captcha id; "callMain" sends a method of the group
// "logoff_internet_user" to the main window from whatever window this is.
#include "support/probe_app.h"

#include "app/core/window/common_method_handler.h"
#include "app/module/user_account/pages/logout_user/logout_user_page.h"
#include "app/module/user_account/pages/logout_user/logout_user_view_model.h"
#include "app/module/utils/user_account/logout_internet_user_window.h"
#include "app/providers/user_manager.h"
#include "app/widgets/button/primary_button.h"

#include <QApplication>
#include <exception>

namespace {

using namespace qorvi;
using module::user_account::LogoutUserContainer;

LogoutUserContainer* container() {
  for (QWidget* top : QApplication::topLevelWidgets()) {
    if (auto* found = top->findChild<LogoutUserContainer*>()) return found;
  }
  return nullptr;
}

Json state() {
  Json out = Json::object();
  out["signedIn"] = providers::UserManager::shared().isLogin();
  LogoutUserContainer* c = container();
  out["open"] = c != nullptr;
  if (!c) return out;
  const QWidget* window = c->window();
  out["frame"] = Json{{"width", window->width()},
                      {"height", window->height()},
                      {"minWidth", window->minimumWidth()},
                      {"minHeight", window->minimumHeight()},
                      {"maxWidth", window->maximumWidth()},
                      {"maxHeight", window->maximumHeight()}};
  out["mobileNo"] = c->viewModel().mobileNo().toStdString();
  Json texts = Json::array();
  for (const QString& t : c->page()->texts()) texts.push_back(t.toStdString());
  out["texts"] = texts;
  return out;
}

QCoro::Task<Json> probe(qint64, Json data) {
  const std::string action = data.is_object() ? data.value("action", std::string("state")) : std::string("state");
  if (action == "callMain") {
    const QString name = QString::fromStdString(data.value("name", std::string()));
    Json out = Json::object();
    try {
      QCoro::Task<Json> answer = window::WindowManager::instance().invokeMethod(
          window::WMethod{name, module::LogoffInternetUserWindowMethods::kGroup, Json()}, window::kMainWindowId);
      Json answered = co_await std::move(answer);
      out["answer"] = std::move(answered);
    } catch (const std::exception& e) {
      out["error"] = std::string(e.what());
    }
    co_return out;
  }
  LogoutUserContainer* c = container();
  if (!c) co_return state();
  if (action == "declineAt") {
    // Where a pointer clicks "不同意", and the window that takes the keys.
    QWidget* button = c->page()->declineButton();
    const QPoint at = button->mapToGlobal(button->rect().center());
    Json out = Json::object();
    out["x"] = at.x();
    out["y"] = at.y();
    out["window"] = qint64(button->window()->winId());
    co_return out;
  }
  if (action == "decline") {
    c->page()->declineButton()->press();
  } else if (action == "submit") {
    QCoro::Task<bool> submitting = c->viewModel().submitCode(
        c->page(), QString::fromStdString(data.value("code", std::string())), data.value("captchaId", qint64(0)));
    const bool ok = co_await std::move(submitting);
    Json out = Json::object();
    out["ok"] = ok;
    co_return out;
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
