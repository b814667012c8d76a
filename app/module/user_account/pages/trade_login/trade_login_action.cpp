#include "app/module/user_account/pages/trade_login/trade_login_action.h"

#include "app/core/controller/app_controller.h"
#include "app/core/window/main_window_method_group.h"
#include "app/core/window/main_window_methods.h"
#include "app/core/window/window_flag.h"
#include "app/core/window/window_manager.h"
#include "app/module/user_account/pages/trade_login/trade_login_container.h"
#include "app/providers/account_manager.h"
#include "app/widgets/dialog/desktop_dialog.h"
#include "utils/enum_support.h"

#include <cmath>
#include <stdexcept>

namespace qorvi::module::user_account {

namespace {

const QString kAccount = QStringLiteral("account");
const QString kState = QStringLiteral("state");
const QString kSize = QStringLiteral("size");

// The optional "size": absent gives the default; anything but a size value
// with a positive width and height fails the action.
QSize sizeOf(const QVariantMap& arguments) {
  const auto it = arguments.constFind(kSize);
  if (it == arguments.cend() || !it->isValid()) return kTradeLoginSize;
  if (it->metaType() == QMetaType::fromType<QSize>() && !it->toSize().isEmpty()) return it->toSize();
  if (it->metaType() == QMetaType::fromType<QSizeF>()) {
    const QSizeF size = it->toSizeF();
    if (std::isfinite(size.width()) && std::isfinite(size.height()) && !size.toSize().isEmpty()) return size.toSize();
  }
  throw std::invalid_argument("size is not a size value");
}

std::optional<TradeLoginState> stateOf(const QVariant& value) {
  if (value.canConvert<TradeLoginState>() && value.metaType() == QMetaType::fromType<TradeLoginState>()) {
    return value.value<TradeLoginState>();
  }
  return std::nullopt;
}

providers::AccountPtr accountOf(const QVariant& value) {
  return value.canConvert<providers::AccountPtr>() ? value.value<providers::AccountPtr>() : nullptr;
}

}  // namespace

QCoro::Task<QVariant> TradeLoginAction::show(QWidget* context, const QVariantMap& arguments) {
  const QSize size = sizeOf(arguments);
  auto* content = new TradeLoginContainer(accountOf(arguments.value(kAccount)), stateOf(arguments.value(kState)));
  // No title: the dialog has no title bar, only the close icon.
  QCoro::Task<QVariant> shown = ui::DesktopDialog::show(context, content, QString(), size.height(), size.width());
  co_return co_await std::move(shown);
}

QCoro::Task<QVariant> TradeLoginAction::run(QWidget* context, QVariantMap arguments) {
  if (window::inMainWindow()) {
    QCoro::Task<QVariant> shown = show(context, arguments);
    co_return co_await std::move(shown);
  }
  // The dialog runs where the credentials live; the main window has shared
  // the new account state before it answers.
  window::WMethod call{kWindowMethod, window::MainWindowMethods::kGroup, request(arguments)};
  QCoro::Task<Json> asked = window::WindowManager::instance().invokeMethodUntilAnswered(std::move(call));
  const Json answer = co_await std::move(asked);
  co_return resultOf(answer);
}

Json TradeLoginAction::request(const QVariantMap& arguments) {
  Json out = Json::object();
  const providers::AccountPtr account = accountOf(arguments.value(kAccount));
  out["accountNo"] = account ? Json(json::str(account->accountNo)) : Json(nullptr);
  const std::optional<TradeLoginState> state = stateOf(arguments.value(kState));
  out["state"] = state ? Json(std::string(utils::enumName(*state))) : Json(nullptr);
  if (arguments.value(kSize).isValid()) {
    const QSize size = sizeOf(arguments);
    out["size"] = Json{{"width", size.width()}, {"height", size.height()}};
  } else {
    out["size"] = nullptr;
  }
  return out;
}

QVariantMap TradeLoginAction::argumentsOf(const Json& request) {
  QVariantMap arguments;
  if (!request.is_object()) return arguments;
  if (const auto it = request.find("accountNo"); it != request.end() && it->is_string()) {
    const QString accountNo = json::qstr(*it);
    providers::AccountPtr account = providers::AccountManager::shared().getAccount(accountNo);
    if (!account && !accountNo.isEmpty()) {
      // An account this window does not know yet: the number is all the dialog needs.
      account = std::make_shared<providers::Account>();
      account->accountNo = accountNo;
    }
    if (account) arguments.insert(kAccount, QVariant::fromValue(account));
  }
  if (const auto it = request.find("state"); it != request.end() && it->is_string()) {
    if (const auto state = utils::enumByName<TradeLoginState>(it->get<std::string>())) {
      arguments.insert(kState, QVariant::fromValue(*state));
    }
  }
  if (const auto it = request.find("size"); it != request.end() && it->is_object()) {
    const int width = it->value("width", 0);
    const int height = it->value("height", 0);
    if (width > 0 && height > 0) arguments.insert(kSize, QSize(width, height));
  }
  return arguments;
}

Json TradeLoginAction::answerOf(const QVariant& result) {
  if (result.typeId() == QMetaType::Bool) return Json(result.toBool());
  return Json(nullptr);
}

QVariant TradeLoginAction::resultOf(const Json& answer) {
  if (answer.is_boolean()) return QVariant(answer.get<bool>());
  return QVariant();
}

void TradeLoginAction::registerInMainWindow() {
  window::MainWindowMethodGroup::registerMethod(kWindowMethod, [](qint64, Json data) -> QCoro::Task<Json> {
    QCoro::Task<void> raising = window::WindowManager::bringMainToFront();
    co_await std::move(raising);
    controller::AppController* app = controller::AppController::instance();
    if (app == nullptr) co_return Json(false);
    QCoro::Task<QVariant> shown =
        controller::AppController::invokePath(providers::AccountManager::kTradeLoginAction, argumentsOf(data));
    const QVariant result = co_await std::move(shown);
    QCoro::Task<void> sharing = providers::AccountManager::shared().shareData();
    co_await std::move(sharing);
    co_return answerOf(result);
  });
}

}  // namespace qorvi::module::user_account
