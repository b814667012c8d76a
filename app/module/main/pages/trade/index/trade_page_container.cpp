#include "app/module/main/pages/trade/index/trade_page_container.h"

#include "app/core/controller/action.h"
#include "app/core/controller/app_controller.h"
#include "app/module/main/pages/trade/index/trade_page.h"
#include "app/module/utils/trade/page/trade_page_view_model.h"
#include "app/providers/refresh/refresh_manager.h"
#include "app/widgets/watchers/visibility_builder.h"
#include "app_core/view_model/view_model_builder.h"
#include "async/spawn.h"
#include "hot_keys/hot_key_widget.h"

#include <QPointer>
#include <QVBoxLayout>

namespace qorvi::module::main {

namespace {

using Builder = view_model::ViewModelBuilder<trade::TradePageViewModel>;

// The trade page's view model: it holds the page's app action while it lives
// (a detail page's view model of the same class never does).
std::shared_ptr<trade::TradePageViewModel> makeViewModel() {
  auto model = std::make_shared<trade::TradePageViewModel>();
  QPointer<trade::TradePageViewModel> weak(model.get());
  auto action = std::make_shared<controller::Action>(TradePageContainer::kActionId,
                                                     [weak](QVariantMap arguments) -> QCoro::Task<QVariant> {
                                                       if (weak) weak->switchTab(arguments);
                                                       co_return QVariant();
                                                     });
  if (auto* app = controller::AppController::instance()) app->registerAction(action);
  std::weak_ptr<controller::Action> registered = action;
  QObject::connect(model.get(), &QObject::destroyed, [registered] {
    auto* app = controller::AppController::instance();
    const std::shared_ptr<controller::Action> mine = registered.lock();
    // Another page's action under the id stays.
    if (app && mine && app->getAction(TradePageContainer::kActionId) == mine) {
      app->unregisterAction(TradePageContainer::kActionId);
    }
  });
  return model;
}

}  // namespace

TradePageContainer::TradePageContainer(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("tradePageContainer"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  auto* hotKeys = new hot_keys::HotKeyWidget(
      {QStringLiteral("refreshMarket")},
      [](const hot_keys::HotKey&) { async::spawn(providers::RefreshManager::shared().refresh()); }, nullptr, this);
  hotKeys->setHotKeysEnabled(false);
  _hotKeys = hotKeys;
  auto* visibility = new ui::VisibilityBuilder(
      [hotKeys](bool visible, QWidget* current) -> QWidget* {
        hotKeys->setHotKeysEnabled(visible);
        if (current) {
          if (auto* page = current->findChild<TradePage*>()) page->setPageVisible(visible);
          return current;
        }
        return new Builder({.create = makeViewModel,
                            .builder = [page = QPointer<TradePage>(), visible](QWidget& context,
                                                                              trade::TradePageViewModel& model) mutable -> QWidget* {
                              if (!page) {
                                page = new TradePage(model, &context);
                                page->setPageVisible(visible);
                              } else {
                                page->rebuild();
                              }
                              return page.data();
                            }});
      },
      {}, nullptr);
  hotKeys->setChild(visibility);
  column->addWidget(hotKeys);
}

TradePageContainer::~TradePageContainer() = default;

TradePage* TradePageContainer::page() const { return findChild<TradePage*>(); }

trade::TradePageViewModel* TradePageContainer::viewModel() const {
  auto* builder = findChild<Builder*>();
  return builder ? &builder->model() : nullptr;
}

}  // namespace qorvi::module::main
