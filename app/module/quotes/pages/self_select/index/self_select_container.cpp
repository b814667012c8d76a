#include "app/module/quotes/pages/self_select/index/self_select_container.h"

#include "app/module/quotes/pages/self_select/index/self_select.h"
#include "app/module/quotes/pages/self_select/index/self_select_view_model.h"
#include "app/module/utils/current_stock/current_stock_manager.h"
#include "app/module/utils/quotes/detail_pane_state.h"
#include "app/module/utils/self_select/f10_window.h"
#include "app/module/utils/watchlist/utils/watchlist_procedures.h"
#include "app/providers/refresh/refresh_manager.h"
#include "app/quote/cache/cache_manager.h"
#include "app/quote/utils/quote_helper.h"
#include "app_core/view_model/view_model_builder.h"
#include "async/spawn.h"
#include "hot_keys/hot_key_widget.h"
#include "state/provider_scope.h"

namespace qorvi::module::quotes {

SelfSelectContainer::SelfSelectContainer(QWidget* parent) : SelfSelectContainer(std::make_shared<Parts>(), parent) {}

SelfSelectContainer::SelfSelectContainer(std::shared_ptr<Parts> parts, QWidget* parent)
    : ui::VisibilityBuilder(
          [parts, this](bool visible, QWidget* current) -> QWidget* {
            if (!parts->model) {
              parts->model = std::make_shared<SelfSelectViewModel>();
              parts->model->listenMainTabChange();
            }
            if (parts->hotKeys) parts->hotKeys->setHotKeysEnabled(visible);
            if (current) return current;
            SelfSelectViewModel* model = parts->model.get();
            auto* builder = new view_model::ViewModelBuilder<SelfSelectViewModel>(
                {.model = model,
                 .builder = [parts](QWidget& context, SelfSelectViewModel& m) -> QWidget* {
                   auto* page = new SelfSelect(m, &context);
                   parts->page = page;
                   QObject::connect(&m, &state::ChangeNotifier::changed, page, &SelfSelect::rebuild);
                   return page;
                 },
                 .reactive = false});
            state::ProviderScope::of(builder)
                .provide<SelfSelectViewModel>(model)
                .provide<DetailPaneState>(&model->paneState());
            parts->hotKeys = new hot_keys::HotKeyWidget(
                kHotKeys, [this](const hot_keys::HotKey& key) { onHotKey(key.id()); }, builder);
            parts->hotKeys->setHotKeysEnabled(visible);
            return parts->hotKeys;
          },
          {}, parent),
      _parts(std::move(parts)) {
  setObjectName(QStringLiteral("selfSelectContainer"));
}

SelfSelectContainer::~SelfSelectContainer() {
  // The page goes before its view model.
  delete content();
  if (_parts->model) _parts->model->dispose();
}

bool SelfSelectContainer::opensCompanyData() {
  const CurrentStockManager& current = CurrentStockManager::instance();
  const QString& symbol = current.symbol();
  if (symbol.isEmpty()) return false;
  const quote::AssetTargetType kind =
      current.givenTargetType().value_or(quote::QuoteModelCValue::stockType(*quote::CacheManager::shared().getQuoteModel(symbol)));
  return self_select::F10Window::opensFor(symbol, kind);
}

void SelfSelectContainer::onHotKey(const QString& id) {
  if (id == u"fullScreenStock") {
    _parts->model->onFullscreen();
    return;
  }
  if (id == u"refreshMarket") {
    async::spawn(providers::RefreshManager::shared().refresh());
    return;
  }
  const QString symbol = CurrentStockManager::instance().symbol();
  if (symbol.isEmpty()) return;
  if (id == u"addWatchlist" || id == u"removeWatchlist") {
    async::spawn(watchlist::WatchListProcedureExtension::changeWatchlist(this, QStringList(symbol), id == u"addWatchlist"));
    return;
  }
  if (id == u"assetDetail" && opensCompanyData()) {
    const quote::QuoteModelPtr quote = quote::CacheManager::shared().getQuoteModel(symbol);
    async::spawn(self_select::F10Window::show(quote ? quote->toJson() : Json::object(), kCompanyDataTab, 0));
  }
}

}  // namespace qorvi::module::quotes
