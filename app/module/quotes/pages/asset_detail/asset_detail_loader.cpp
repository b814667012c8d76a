#include "app/module/quotes/pages/asset_detail/asset_detail_loader.h"

#include "app/core/controller/page_router.h"
#include "app/module/env_types/environment_data.h"
#include "app/module/quotes/pages/asset_detail/dynamic_tab_asset_detail.h"
#include "app/module/utils/quotes/utils/quote_event_listener.h"
#include "app/providers/dynamic_config/dynamic_config_manager.h"
#include "app/quote/cache/cache_manager.h"
#include "navigator/route_arguments.h"
#include "utils/enum_support.h"

#include <QResizeEvent>

namespace qorvi::module::quotes {

using core::AssetTargetType;
using core::MarketType;

// ---- AssetDetail -------------------------------------------------------------

AssetDetail::AssetDetail(Params params, QWidget* parent, clock::Clock& clock)
    : QWidget(parent), _params(std::move(params)) {
  setObjectName(QStringLiteral("asset_detail"));
  _selected = selectedTabs();
  DynamicTabAssetDetail::Params page;
  page.assetId = _params.assetId;
  page.marketType = _params.marketType;
  page.targetType = _params.targetType;
  page.tabConfigs = tabConfigs();
  page.showKLine = _params.showKLine;
  _page = new DynamicTabAssetDetail(std::move(page), this, clock);
  connect(&providers::DynamicConfigManager::shared(), &state::ChangeNotifier::changed, this,
          [this] { onConfigChanged(); });
}

AssetDetail::~AssetDetail() = default;

QList<providers::TabConfig> AssetDetail::selectedTabs() const {
  const bool mainland = _params.marketType == MarketType::sh || _params.marketType == MarketType::sz;
  const bool stock = _params.targetType == AssetTargetType::stock || _params.targetType == AssetTargetType::bStock;
  return mainland && stock ? providers::DynamicConfigManager::shared().hsStockDetailTabs() : QList<providers::TabConfig>();
}

TabConfigs AssetDetail::tabConfigs() const { return {}; }

void AssetDetail::onConfigChanged() {
  QList<providers::TabConfig> selected = selectedTabs();
  if (selected == _selected) return;
  _selected = std::move(selected);
  DynamicTabAssetDetail::Params page = _page->params();
  page.tabConfigs = tabConfigs();
  _page->setParams(std::move(page));
}

void AssetDetail::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  _page->setGeometry(rect());
}

// ---- AssetDetailLoader ---------------------------------------------------------

AssetDetailLoader::AssetDetailLoader(Arguments arguments, QWidget* parent, clock::Clock& clock)
    : QWidget(parent), _arguments(std::move(arguments)), _clock(clock) {
  setObjectName(QStringLiteral("asset_detail_loader"));
  env_types::withAssetList(this, _arguments.assetList);
  env_types::withAssetDetailScene(this, _arguments.scene);
  env_types::withWatchGroup(this, _arguments.group);
  auto* listener = QuoteEventListener<AssetDetailSwitchAsset>(
      nullptr,
      [this](const AssetDetailSwitchAsset& event) {
        // Another security asks for a fresh page; the page keeps its own
        // symbol, as the route gave it.
        if (event.assetId.compare(_arguments.assetId, Qt::CaseInsensitive) == 0) return;
        showPage();
      },
      this);
  listener->setFixedSize(0, 0);
  showPage();
}

AssetDetailLoader::~AssetDetailLoader() = default;

void AssetDetailLoader::setArguments(Arguments arguments) {
  const bool renew = arguments.assetId != _arguments.assetId;
  _arguments = std::move(arguments);
  env_types::withAssetList(this, _arguments.assetList);
  env_types::withAssetDetailScene(this, _arguments.scene);
  env_types::withWatchGroup(this, _arguments.group);
  if (renew) showPage();
}

void AssetDetailLoader::showPage() {
  if (_detail) {
    _detail->hide();
    _detail->deleteLater();
  }
  AssetDetail::Params params;
  params.assetId = _arguments.assetId;
  params.marketType = _arguments.marketType;
  params.targetType = _arguments.targetType;
  params.name = _arguments.name;
  params.showKLine = _arguments.showKLine;
  _detail = new AssetDetail(std::move(params), this, _clock);
  _detail->setGeometry(rect());
  _detail->show();
  ++_pages;
}

void AssetDetailLoader::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (_detail) _detail->setGeometry(rect());
}

// ---- route arguments -------------------------------------------------------------

namespace {

QVariant valueOf(const navigator::RouteArguments& arguments, const QString& key) {
  return arguments.getOrNull<QVariant>(key).value_or(QVariant());
}

}  // namespace

AssetDetailLoader::Arguments assetDetailArguments(const navigator::RouteArguments& arguments) {
  AssetDetailLoader::Arguments given;
  given.assetId = arguments.get<QString>(QStringLiteral("assetId"));
  if (given.assetId.trimmed().isEmpty()) {
    throw navigator::RouteArgumentError(QStringLiteral("route argument \"assetId\" is empty"));
  }
  const QVariant market = valueOf(arguments, QStringLiteral("marketType"));
  if (market.metaType() == QMetaType::fromType<MarketType>()) {
    given.marketType = market.value<MarketType>();
  } else if (market.isValid() && !market.isNull()) {
    given.marketType = quote::MarketTypeConvert::fromValue(std::optional<QString>(market.toString()));
    if (given.marketType == MarketType::unknown) {
      throw navigator::RouteArgumentError(QStringLiteral("route argument \"marketType\" names no market"));
    }
  } else {
    // The cached model's market (the model stays in the cache for the page).
    given.marketType = quote::QuoteModelCValue::market(*quote::CacheManager::shared().getQuoteModel(given.assetId));
  }
  const QVariant type = valueOf(arguments, QStringLiteral("targetType"));
  if (type.metaType() == QMetaType::fromType<AssetTargetType>()) {
    given.targetType = type.value<AssetTargetType>();
  } else if (type.metaType() == QMetaType::fromType<QString>()) {
    const auto named = utils::enumByName<AssetTargetType>(type.toString().toStdString());
    if (!named) throw navigator::RouteArgumentError(QStringLiteral("route argument \"targetType\" names no kind"));
    given.targetType = *named;
  } else if (type.isValid() && !type.isNull()) {
    throw navigator::RouteArgumentError(QStringLiteral("route argument \"targetType\" names no kind"));
  }
  given.name = arguments.getOrNull<QString>(QStringLiteral("name"));
  const QVariant list = valueOf(arguments, QStringLiteral("assetList"));
  if (list.isValid() && !list.isNull()) {
    if (!list.canConvert<QStringList>()) {
      throw navigator::RouteArgumentError(QStringLiteral("route argument \"assetList\" is no list of symbols"));
    }
    given.assetList = list.toStringList();
  }
  if (arguments.contains(QStringLiteral("scene"))) {
    given.scene = env_types::assetDetailSceneFrom(valueOf(arguments, QStringLiteral("scene")));
  }
  const QVariant group = valueOf(arguments, QStringLiteral("group"));
  if (group.metaType() == QMetaType::fromType<watchlist::WatchlistGroup>()) {
    given.group = group.value<watchlist::WatchlistGroup>();
  }
  given.showKLine = true;
  return given;
}

}  // namespace qorvi::module::quotes
