#include "app/module/main/pages/news/news_index_container.h"

#include "app/module/main/pages/asset/mine_profile_container.h"
#include "app/module/main/pages/news/news_index_page.h"
#include "app/module/main/pages/news/news_index_view_model.h"
#include "app/module/utils/current_stock/current_stock_manager.h"
#include "app/module/utils/news/home_page_model.h"
#include "app/module/utils/quotes/detail_pane_state.h"
#include "app/module/utils/self_select/f10_window.h"
#include "app/module/utils/watchlist/utils/watchlist_procedures.h"
#include "app/quote/cache/cache_manager.h"
#include "async/spawn.h"
#include "hot_keys/hot_key_widget.h"
#include "state/provider_scope.h"

#include <QPointer>
#include <QVBoxLayout>

namespace qorvi::module::main {

namespace {

// The company-data window opens on its company profile.
constexpr int kCompanyDataTab = 2;

}  // namespace

NewsIndexContainer::NewsIndexContainer(QWidget* parent) : NewsIndexContainer(std::make_shared<Parts>(), parent) {}

NewsIndexContainer::NewsIndexContainer(std::shared_ptr<Parts> parts, QWidget* parent)
    : ui::VisibilityBuilder(
          [parts, this](bool visible, QWidget* current) -> QWidget* {
            if (parts->hotKeys) parts->hotKeys->setHotKeysEnabled(visible);
            if (current) return current;
            if (!parts->feed) parts->feed = std::make_unique<news::HomePageModel>();
            if (!parts->model) parts->model = std::make_unique<NewsIndexViewModel>();
            NewsIndexViewModel* model = parts->model.get();
            auto* scope = new QWidget;
            state::ProviderScope::of(scope)
                .provide<news::HomePageModel>(parts->feed.get())
                .provide<NewsIndexViewModel>(model)
                .provide<DetailPaneState>(&model->paneState());
            auto* page = new NewsIndexPage(*model, scope);
            parts->page = page;
            QObject::connect(model, &state::ChangeNotifier::changed, page, &NewsIndexPage::rebuild);
            auto* fill = new QVBoxLayout(scope);
            fill->setContentsMargins(0, 0, 0, 0);
            fill->addWidget(page);
            parts->hotKeys = new hot_keys::HotKeyWidget(
                kHotKeys, [this](const hot_keys::HotKey& key) { onHotKey(key.id()); }, scope);
            parts->hotKeys->setHotKeysEnabled(visible);
            return parts->hotKeys;
          },
          {}, parent),
      _parts(std::move(parts)) {
  setObjectName(QStringLiteral("newsIndexContainer"));
}

NewsIndexContainer::~NewsIndexContainer() {
  // The page goes before its view models.
  delete content();
  if (_parts->model) _parts->model->dispose();
  if (_parts->feed) _parts->feed->dispose();
}

void NewsIndexContainer::onHotKey(const QString& id) {
  CurrentStockManager& current = CurrentStockManager::instance();
  const QString symbol = current.symbol();
  if (symbol.isEmpty()) return;
  if (id == u"addWatchlist" || id == u"removeWatchlist") {
    async::spawn(watchlist::WatchListProcedureExtension::changeWatchlist(this, QStringList(symbol), id == u"addWatchlist"));
    return;
  }
  if (id == u"assetDetail" && MineProfileContainer::opensCompanyData(symbol, current.targetType())) {
    quote::QuoteModelPtr quote = quote::CacheManager::shared().getQuoteModel(symbol);
    Json json = quote ? quote->toJson() : Json::object();
    async::spawn(self_select::F10Window::show(std::move(json), kCompanyDataTab));
  }
}

}  // namespace qorvi::module::main
