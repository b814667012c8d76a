#include "app/module/main/pages/asset/mine_profile_container.h"

#include "app/core/utils/symbol_utils.h"
#include "app/module/main/pages/asset/mine_profile.h"
#include "app/module/main/pages/asset/mine_profile_view_model.h"
#include "app/module/utils/current_stock/current_stock_manager.h"
#include "app/module/utils/current_stock/watchlist_actions.h"
#include "app/module/utils/self_select/f10_window.h"
#include "app/providers/refresh/refresh_manager.h"
#include "app/quote/cache/cache_manager.h"
#include "async/spawn.h"
#include "hot_keys/hot_key_widget.h"

#include <QPointer>

namespace qorvi::module::main {

namespace {

// The company-data window opens on its third tab.
constexpr int kCompanyDataTab = 2;

QCoro::Task<void> changeWatchlist(WatchlistActions* actions, QPointer<QWidget> context, QStringList symbols, bool add) {
  if (add) {
    (void)co_await actions->addWatchlist(context, symbols);
  } else {
    (void)co_await actions->removeWatchlist(context, symbols);
  }
}

}  // namespace

MineProfileContainer::MineProfileContainer(QWidget* parent) : MineProfileContainer(std::make_shared<Parts>(), parent) {}

MineProfileContainer::MineProfileContainer(std::shared_ptr<Parts> parts, QWidget* parent)
    : ui::VisibilityBuilder(
          [parts, this](bool visible, QWidget* current) -> QWidget* {
            if (!parts->model) parts->model = std::make_unique<MineProfileViewModel>();
            if (parts->hotKeys) parts->hotKeys->setHotKeysEnabled(visible);
            if (current) return current;
            parts->page = new MineProfile(*parts->model);
            parts->hotKeys = new hot_keys::HotKeyWidget(
                kHotKeys, [this](const hot_keys::HotKey& key) { onHotKey(key.id()); }, parts->page);
            parts->hotKeys->setHotKeysEnabled(visible);
            return parts->hotKeys;
          },
          {}, parent),
      _parts(std::move(parts)) {
  setObjectName(QStringLiteral("mineProfileContainer"));
}

MineProfileContainer::~MineProfileContainer() {
  // The page goes before its view model.
  delete content();
  _parts->model->disposeModel();
}

bool MineProfileContainer::opensCompanyData(const QString& symbol, core::AssetTargetType kind) {
  return self_select::F10Window::opensFor(symbol, kind);
}

void MineProfileContainer::onHotKey(const QString& id) {
  CurrentStockManager& current = CurrentStockManager::instance();
  const QString symbol = current.symbol();
  if (id == u"refreshMarket") {
    async::spawn(providers::RefreshManager::shared().refresh());
    return;
  }
  if (symbol.isEmpty()) return;
  QPointer<QWidget> context(this);
  if (id == u"addWatchlist" || id == u"removeWatchlist") {
    WatchlistActions* actions = WatchlistActions::instance();
    if (!actions) return;
    async::spawn(changeWatchlist(actions, context, QStringList(symbol), id == u"addWatchlist"));
    return;
  }
  if (id == u"assetDetail" && opensCompanyData(symbol, current.targetType())) {
    quote::QuoteModelPtr model = quote::CacheManager::shared().getQuoteModel(symbol);
    Json quote = model ? model->toJson() : Json::object();
    async::spawn(self_select::F10Window::show(std::move(quote), kCompanyDataTab));
  }
}

}  // namespace qorvi::module::main
