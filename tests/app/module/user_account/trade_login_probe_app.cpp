// The real application in a sub-window, with one more method of the group
// "common" ("trade_login_probe") through which the tests read what the
// window shows (the retrieval pages, the page on top, the account typed into
// the forgotten-password page, the captcha, the toasts, whether the window is
// shown) and what this window's account state holds, hide the window, type
// into a named field, click a named control, answer the captcha, ask for a
// trade login here as a feature of this window would, and send a trade
// sign-in through the request relay as a feature here might try.
#include "support/probe_app.h"

#include "app/core/controller/app_controller.h"
#include "app/core/enums/trade_enums.h"
#include "app/core/utils/request/broker_request.h"
#include "app/core/window/common_method_handler.h"
#include "app/module/user_account/pages/retrieve_account/account_otp.h"
#include "app/module/user_account/pages/retrieve_account/retrieve_account.h"
#include "app/module/user_account/pages/retrieve_account_password/retrieve_account_password.h"
#include "app/module/utils/captcha/captcha.h"
#include "app/module/utils/region/region_list_view.h"
#include "app/module/utils/sms/pin_code_input.h"
#include "app/module/utils/user_account/clearable_input.h"
#include "app/widgets/loading/loading_controller.h"
#include "app/widgets/text_field/general_text_form_field.h"
#include "navigator/navigator.h"
#include "navigator/route.h"
#include "app/providers/account_manager.h"
#include "async/spawn.h"
#include "utils/enum_support.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollBar>

namespace {

using namespace qorvi;

template <class W>
W* findShown() {
  for (QWidget* top : QApplication::topLevelWidgets()) {
    for (W* w : top->findChildren<W*>()) {
      if (w->isVisible()) return w;
    }
  }
  return nullptr;
}

QWidget* shownTopLevel() {
  for (QWidget* top : QApplication::topLevelWidgets()) {
    if (top->findChild<module::user_account::RetrieveAccount*>() != nullptr ||
        top->findChild<module::user_account::RetrieveAccountPassword*>() != nullptr) {
      return top;
    }
  }
  return nullptr;
}

// The outcome of the last trade login asked for here: "pending", "none", true
// or false; and the type of the value the action gave.
Json& loginOutcome() {
  static Json outcome = nullptr;
  return outcome;
}

// The answer of the last sign-in sent through the relay from here.
Json& relayOutcome() {
  static Json outcome = nullptr;
  return outcome;
}

// Every toast this window showed, oldest first.
QStringList& toasts() {
  static QStringList list;
  return list;
}

void watchToasts() {
  static bool watching = false;
  if (watching) return;
  watching = true;
  ui::LoadingController& loading = ui::LoadingController::instance();
  QObject::connect(&loading, &ui::LoadingController::changed, &loading, [&loading] {
    const auto& content = loading.content();
    if (content && content->status && content->indicator != ui::LoadingIndicatorKind::spinner) toasts() << *content->status;
  });
}

QWidget* topPage();

// A visible widget of that name: on the page on top first (a covered page
// of the same kind may still be there), then anywhere.
QWidget* named(const QString& name) {
  if (QWidget* page = topPage()) {
    for (QWidget* w : page->findChildren<QWidget*>(name)) {
      if (w->isVisible()) return w;
    }
  }
  for (QWidget* top : QApplication::topLevelWidgets()) {
    for (QWidget* w : top->findChildren<QWidget*>(name)) {
      if (w->isVisible()) return w;
    }
  }
  return nullptr;
}

// The page classes of the retrieval flows, by their object names.
const QStringList& pageNames() {
  static const QStringList names{QStringLiteral("retrieveAccount"), QStringLiteral("accountOtp"),
                                 QStringLiteral("accountSuccess"), QStringLiteral("retrieveAccountPassword"),
                                 QStringLiteral("retrievePassword")};
  return names;
}

// The retrieval page of the topmost route that holds one.
QWidget* topPage() {
  for (QWidget* top : QApplication::topLevelWidgets()) {
    for (navigator::Navigator* nav : top->findChildren<navigator::Navigator*>()) {
      const auto& routes = nav->routes();
      for (auto it = routes.rbegin(); it != routes.rend(); ++it) {
        QWidget* content = (*it)->widget();
        if (!content) continue;
        if (pageNames().contains(content->objectName())) return content;
        for (const QString& name : pageNames()) {
          if (auto* page = content->findChild<QWidget*>(name)) return page;
        }
      }
    }
  }
  return nullptr;
}

module::Captcha* shownCaptcha() {
  module::Captcha* captcha = findShown<module::Captcha>();
  return captcha && !captcha->image().isNull() ? captcha : nullptr;
}

void sendKeys(QWidget* target, const QString& text) {
  target->setFocus(Qt::OtherFocusReason);
  for (const QChar c : text) {
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
    QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
    QCoreApplication::sendEvent(target, &press);
    QCoreApplication::sendEvent(target, &release);
  }
}

void sendReturn(QWidget* target) {
  QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier);
  QCoreApplication::sendEvent(target, &press);
  QCoreApplication::sendEvent(target, &release);
}

// The widget that takes the keys of a named field.
QWidget* keyTarget(QWidget* w) {
  if (auto* input = qobject_cast<module::ClearableInput*>(w)) return input->controller();
  if (auto* field = qobject_cast<ui::GeneralTextFormField*>(w)) return field->lineEdit();
  return w;
}

void click(QWidget* widget) { test::sendClick(widget, QRectF(widget->rect()).center()); }

QCoro::Task<void> relaySignIn(QString accountNo) {
  relayOutcome() = "pending";
  core::BrokerPostOptions options;
  options.data = Json{{"accountNo", accountNo.toStdString()}, {"password", "probe-not-a-password"}};
  options.autoErrorToast = false;
  QCoro::Task<core::Result<Json, core::CError>> sent =
      core::TradeRequest::post<Json>(QStringLiteral("/account/signIn/v2"), std::move(options));
  const core::Result<Json, core::CError> answer = co_await std::move(sent);
  if (answer.isSuccess()) {
    relayOutcome() = Json{{"ok", true}, {"value", answer.success()}};
  } else {
    using app_core::request::Delivery;
    const Delivery delivery = answer.failure().delivery;
    Json failed = Json::object();
    failed["ok"] = false;
    failed["delivery"] = delivery == Delivery::notSent ? "notSent" : delivery == Delivery::unknown ? "unknown" : "answered";
    failed["message"] = answer.failure().msg.value_or(QString()).toStdString();
    relayOutcome() = std::move(failed);
  }
}

Json state() {
  Json out = Json::object();
  out["retrieveAccount"] = findShown<module::user_account::RetrieveAccount>() != nullptr;
  QWidget* page = topPage();
  auto* password = qobject_cast<module::user_account::RetrieveAccountPassword*>(page);
  if (password == nullptr) password = findShown<module::user_account::RetrieveAccountPassword>();
  out["passwordAccount"] =
      password != nullptr ? Json(password->accountInput()->controller()->text().toStdString()) : Json(nullptr);
  QWidget* top = shownTopLevel();
  out["shown"] = top != nullptr && top->isVisible() && !top->isMinimized();
  providers::AccountManager& accounts = providers::AccountManager::shared();
  out["isAccountLogin"] = accounts.isAccountLogin();
  const providers::AccountPtr current = accounts.account();
  out["accountNo"] = current ? Json(current->accountNo.toStdString()) : Json(nullptr);
  // What this window holds of the session: the placeholder at most.
  out["tradeSession"] = current && current->tradeSession ? Json(current->tradeSession->toStdString()) : Json(nullptr);
  out["secretKey"] = current && current->secretKey ? Json(current->secretKey->toStdString()) : Json(nullptr);
  out["login"] = loginOutcome();
  out["relay"] = relayOutcome();
  out["page"] = page != nullptr ? page->objectName().toStdString() : std::string();
  out["window"] = top != nullptr ? Json{{"width", top->width()}, {"height", top->height()}, {"fullScreen", top->isFullScreen()}}
                                 : Json(nullptr);
  out["captcha"] = shownCaptcha() != nullptr;
  Json shownToasts = Json::array();
  for (const QString& t : toasts()) shownToasts.push_back(t.toStdString());
  out["toasts"] = shownToasts;
  auto* idStep = qobject_cast<module::user_account::RetrieveAccountPassword*>(page);
  auto* accountStep = findShown<module::user_account::RetrieveAccount>();
  out["region"] = accountStep != nullptr ? Json(accountStep->model().selected->code.toStdString()) : Json(nullptr);
  out["phone"] = accountStep != nullptr ? Json(accountStep->phoneInput()->controller()->text().toStdString()) : Json(nullptr);
  out["regionOpen"] = accountStep != nullptr && accountStep->model().regionOpen.value();
  out["passwordIdNo"] = idStep != nullptr ? Json(idStep->idInput()->controller()->text().toStdString()) : Json(nullptr);
  return out;
}

QCoro::Task<void> askTradeLogin(QVariantMap arguments) {
  loginOutcome() = "pending";
  try {
    QCoro::Task<QVariant> asked =
        controller::AppController::invokePath(providers::AccountManager::kTradeLoginAction, std::move(arguments));
    const QVariant result = co_await std::move(asked);
    if (!result.isValid()) {
      loginOutcome() = "none";
    } else if (result.typeId() == QMetaType::Bool) {
      loginOutcome() = result.toBool();
    } else {
      loginOutcome() = std::string("other: ") + result.metaType().name();
    }
  } catch (const std::exception& e) {
    loginOutcome() = std::string("error: ") + e.what();
  }
}

QCoro::Task<Json> probe(qint64, Json data) {
  watchToasts();
  const std::string action = data.value("action", std::string("state"));
  const QString name = QString::fromStdString(data.value("name", std::string()));
  const QString text = QString::fromStdString(data.value("text", std::string()));
  if (action == "type") {
    QWidget* field = named(name);
    if (!field) co_return Json{{"error", "no field " + name.toStdString()}};
    sendKeys(keyTarget(field), text);
  } else if (action == "click") {
    QWidget* control = named(name);
    if (!control) co_return Json{{"error", "no control " + name.toStdString()}};
    click(control);
  } else if (action == "captcha") {
    module::Captcha* captcha = shownCaptcha();
    if (!captcha) co_return Json{{"error", "no captcha"}};
    sendKeys(captcha->codeField()->lineEdit(), text);
    sendReturn(captcha->codeField()->lineEdit());
  } else if (action == "region") {
    // A tap on the row of the region with this code in the open list.
    auto* rows = findShown<module::RegionListView>();
    if (!rows) co_return Json{{"error", "no region list"}};
    int position = -1;
    for (int i = 0; i < rows->entryCount() && position < 0; ++i) {
      if (rows->regionAt(i).code == text) position = i;
    }
    if (position < 0) co_return Json{{"error", "no region " + text.toStdString()}};
    rows->scrollToEntry(position);
    const QRect row = rows->rowRect(position);
    QWidget* viewport = rows->viewport();
    const int top = row.top() - rows->verticalScrollBar()->value();
    test::sendClick(viewport, QPointF(row.center().x(), top + row.height() / 2.0));
  } else if (action == "pin") {
    auto* pin = findShown<module::PinCodeInput>();
    if (!pin) co_return Json{{"error", "no code field"}};
    sendKeys(pin, text);
  } else if (action == "resizeWindow") {
    // As the user's drag of the frame would.
    if (QWidget* top = shownTopLevel()) top->resize(data.value("width", 0), data.value("height", 0));
  } else if (action == "fullScreen") {
    if (QWidget* top = shownTopLevel()) top->showFullScreen();
  } else if (action == "relaySignIn") {
    async::spawn(relaySignIn(QString::fromStdString(data.value("accountNo", std::string()))));
  } else if (action == "hide") {
    if (QWidget* top = shownTopLevel()) top->hide();
  } else if (action == "tradeLogin") {
    QVariantMap arguments;
    const QString accountNo = QString::fromStdString(data.value("accountNo", std::string()));
    if (const providers::AccountPtr account = providers::AccountManager::shared().getAccount(accountNo)) {
      arguments.insert(QStringLiteral("account"), QVariant::fromValue(account));
    }
    if (const auto state = utils::enumByName<core::TradeLoginState>(data.value("state", std::string()))) {
      arguments.insert(QStringLiteral("state"), QVariant::fromValue(*state));
    }
    async::spawn(askTradeLogin(std::move(arguments)));
  }
  co_return state();
}

}  // namespace

extern "C" __attribute__((visibility("default"))) int qorvi_app_main(const QorviEngineHost* host, int argc,
                                                                     const char* const* argv) {
  return qorvi::test::runProbeApp(host, argc, argv, [] {
    window::CommonMethodHandler::registerMethod(QStringLiteral("trade_login_probe"), &probe);
  });
}
