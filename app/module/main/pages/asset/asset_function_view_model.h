// The function grid's tiles, fixed in the program: orders, money transfers,
// statements, questionnaires, settings and exchange rates of the current
// trading account. Tiles marked so run only once a trading account is
// signed in (the trade login first). Two windows come from later parts of
// the terminal (fast trade, the IPO centre): the composition root installs
// their openers; until then their tiles log and open nothing.
#pragma once

#include "app/module/main/pages/asset/assert_function_item.h"
#include "app_core/view_model/view_model_notifier.h"

#include <QCoro/QCoroTask>
#include <vector>

namespace qorvi::module::main {

class AssetFunctionViewModel final : public view_model::ViewModelNotifier {
  Q_OBJECT

public:
  // Openers that live above this module.
  struct Openers {
    // The fast-trade window for `symbol`; none: the window's default security.
    std::function<QCoro::Task<void>(std::optional<QString> symbol)> fastTrade;
    // The IPO window on its centre page, not forced.
    std::function<QCoro::Task<void>(QWidget* context)> ipoCenter;
  };
  static void setOpeners(Openers openers);
  [[nodiscard]] static const Openers& openers();

  // What runs an action behind the trade-login check; tests replace it.
  using Guard = std::function<void(QWidget* context, std::function<QCoro::Task<void>(QWidget*)> action)>;
  static void setGuardForTesting(Guard guard);

  using ViewModelNotifier::ViewModelNotifier;

  [[nodiscard]] const std::vector<AssertFunctionItem>& items() const { return _items; }
  // The fifteen tiles, then notifies.
  void initData();

private:
  std::vector<AssertFunctionItem> _items;
};

}  // namespace qorvi::module::main
