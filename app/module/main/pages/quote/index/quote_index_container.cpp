#include "app/module/main/pages/quote/index/quote_index_container.h"

#include "app/module/main/pages/quote/index/quote_index_page.h"
#include "app/module/main/pages/quote/index/quote_index_view_model.h"
#include "app/module/utils/quotes/detail_pane_state.h"
#include "app/module/utils/self_select/f10_window.h"
#include "app/module/utils/watchlist/utils/watchlist_procedures.h"
#include "app/providers/refresh/refresh_manager.h"
#include "app/quote/cache/cache_manager.h"
#include "app_core/view_model/view_model_builder.h"
#include "async/spawn.h"
#include "hot_keys/hot_key_widget.h"
#include "state/provider_scope.h"

#include <QPointer>

namespace qorvi::module::main {

namespace {

// The company-data window opens on its third tab.
constexpr int kCompanyDataTab = 2;

}  // namespace

QuoteIndexContainer::QuoteIndexContainer(QWidget* parent) : QuoteIndexContainer(std::make_shared<Parts>(), parent) {}

QuoteIndexContainer::QuoteIndexContainer(std::shared_ptr<Parts> parts, QWidget* parent)
    : ui::VisibilityBuilder(
          [parts, this](bool visible, QWidget* current) -> QWidget* {
            if (!parts->model) parts->model = std::make_shared<QuoteIndexViewModel>();
            if (parts->hotKeys) parts->hotKeys->setHotKeysEnabled(visible);
            if (current) return current;
            QuoteIndexViewModel* model = parts->model.get();
            auto* builder = new view_model::ViewModelBuilder<QuoteIndexViewModel>(
                {.model = model,
                 .builder = [parts](QWidget& context, QuoteIndexViewModel& m) -> QWidget* {
                   auto* page = new QuoteIndexPage(m, &context);
                   parts->page = page;
                   QObject::connect(&m, &state::ChangeNotifier::changed, page, &QuoteIndexPage::rebuild);
                   return page;
                 },
                 .reactive = false});
            state::ProviderScope::of(builder)
                .provide<QuoteCentreSelection>(&model->selection())
                .provide<DetailPaneState>(&model->paneState());
            parts->hotKeys = new hot_keys::HotKeyWidget(
                kHotKeys, [this](const hot_keys::HotKey& key) { onHotKey(key.id()); }, builder);
            parts->hotKeys->setHotKeysEnabled(visible);
            return parts->hotKeys;
          },
          {}, parent),
      _parts(std::move(parts)) {
  setObjectName(QStringLiteral("quoteIndexContainer"));
}

QuoteIndexContainer::~QuoteIndexContainer() {
  // The page goes before its view model.
  delete content();
  if (_parts->model) _parts->model->dispose();
}

void QuoteIndexContainer::onHotKey(const QString& id) {
  QuoteIndexViewModel& model = *_parts->model;
  if (id == u"refreshMarket") {
    async::spawn(providers::RefreshManager::shared().refresh());
    return;
  }
  const QString symbol = model.store().selectedSymbol.value();
  if (symbol.isEmpty()) return;
  if (id == u"addWatchlist" || id == u"removeWatchlist") {
    async::spawn(watchlist::WatchListProcedureExtension::changeWatchlist(this, QStringList(symbol), id == u"addWatchlist"));
    return;
  }
  if (id == u"assetDetail" && model.opensCompanyData()) {
    quote::QuoteModelPtr quote = quote::CacheManager::shared().getQuoteModel(symbol);
    Json json = quote ? quote->toJson() : Json::object();
    async::spawn(self_select::F10Window::show(std::move(json), kCompanyDataTab));
  }
}

}  // namespace qorvi::module::main
