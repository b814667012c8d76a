// The assets page's screen state: whether the right-hand detail is folded,
// the tab controller of the centre's positions and orders, and the app
// action "module/main/pages/asset/info" through which an order panel moves
// that area to today's orders. Follows the user, account, trading and fund
// state: each of their changes notifies the page.
#pragma once

#include "app/module/main/pages/asset/asset_figures.h"
#include "app/widgets/stack/tab_controller.h"
#include "app_core/view_model/view_model_notifier.h"

#include <QPointer>
#include <QVariantMap>
#include <memory>
#include <vector>

namespace qorvi::controller {
class Action;
}

namespace qorvi::module::main {

class MineProfileViewModel final : public view_model::ViewModelNotifier {
  Q_OBJECT

public:
  inline static const QString kAction = QStringLiteral("module/main/pages/asset/info");

  explicit MineProfileViewModel(QObject* parent = nullptr);
  ~MineProfileViewModel() override;

  [[nodiscard]] bool isRightFold() const { return _isRightFold; }
  void toggleRightFold();

  [[nodiscard]] ui::TabController* controller() const { return _controller; }
  void setController(ui::TabController* controller) { _controller = controller; }

  // The user has bound trading accounts.
  [[nodiscard]] static bool hasAccounts();
  [[nodiscard]] static bool isAccountLogin();
  [[nodiscard]] static AssetFigures currentFigures() { return AssetFigures::current(); }

  // The app action's body: moves the area to `index` unless it shows today's
  // orders already; notifies in any case.
  void handleAction(const QVariantMap& arguments);

  // Unregisters the action and drops the listeners; idempotent.
  void disposeModel();

private:
  bool _isRightFold;
  QPointer<ui::TabController> _controller;
  std::vector<QMetaObject::Connection> _listeners;
  std::shared_ptr<controller::Action> _action;
  bool _disposed = false;
};

}  // namespace qorvi::module::main
