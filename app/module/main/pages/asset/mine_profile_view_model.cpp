#include "app/module/main/pages/asset/mine_profile_view_model.h"

#include "app/core/controller/action.h"
#include "app/core/controller/app_controller.h"
#include "app/providers/account_manager.h"
#include "app/providers/fund_manager/fund_manager.h"
#include "app/providers/trade_manager.h"
#include "app/providers/user_manager.h"
#include "app/widgets/stack/tab_controller.h"

#include <cmath>

namespace qorvi::module::main {

namespace {

// An integer however the caller wrote it: 1, 1.0 or "1".
std::optional<int> tolerantInt(const QVariant& value) {
  bool ok = false;
  const double number = value.toString().trimmed().toDouble(&ok);
  if (!ok || !std::isfinite(number)) return std::nullopt;
  return int(std::trunc(number));
}

}  // namespace

MineProfileViewModel::MineProfileViewModel(QObject* parent)
    : ViewModelNotifier(parent), _isRightFold(!hasAccounts()) {
  const auto relay = [this] { notifyListeners(); };
  _listeners.push_back(providers::UserManager::shared().listen(this, relay));
  _listeners.push_back(providers::AccountManager::shared().listen(this, relay));
  _listeners.push_back(providers::TradeManager::shared().listen(this, relay));
  _listeners.push_back(providers::FundManager::shared().listen(this, relay));
  if (controller::AppController* app = controller::AppController::instance()) {
    QPointer<MineProfileViewModel> self(this);
    _action = std::make_shared<controller::Action>(kAction, [self](QVariantMap arguments) -> QCoro::Task<QVariant> {
      if (self) self->handleAction(arguments);
      co_return QVariant();
    });
    app->registerAction(_action);
  }
}

MineProfileViewModel::~MineProfileViewModel() { disposeModel(); }

bool MineProfileViewModel::hasAccounts() { return !providers::AccountManager::shared().accountList().isEmpty(); }

bool MineProfileViewModel::isAccountLogin() { return providers::AccountManager::shared().isAccountLogin(); }

void MineProfileViewModel::toggleRightFold() {
  _isRightFold = !_isRightFold;
  notifyListeners();
}

void MineProfileViewModel::handleAction(const QVariantMap& arguments) {
  if (_controller && _controller->index() != 1) {
    if (const std::optional<int> index = tolerantInt(arguments.value(QStringLiteral("index")))) {
      _controller->setIndex(*index);
    }
  }
  notifyListeners();
}

void MineProfileViewModel::disposeModel() {
  if (_disposed) return;
  _disposed = true;
  // Only this page's own action: a newer page may have taken the name.
  controller::AppController* app = controller::AppController::instance();
  if (app && _action && app->getAction(kAction) == _action) app->unregisterAction(kAction);
  _action.reset();
  for (const QMetaObject::Connection& c : _listeners) QObject::disconnect(c);
  _listeners.clear();
  dispose();
}

}  // namespace qorvi::module::main
