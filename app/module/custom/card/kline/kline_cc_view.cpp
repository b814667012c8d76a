#include "app/module/custom/card/kline/kline_cc_view.h"

#include "app/module/custom/base/cc_card_title_bar.h"
#include "app/module/custom/base/security_change.h"
#include "app/module/custom/card/kline/asset_quote_info.h"
#include "app/module/custom/card/kline/cross_line_info_widget.h"
#include "app/module/custom/card/kline/stock_cc_view_header_widget.h"
#include "app/module/utils/kline/kline.h"
#include "app/module/utils/quotes/build_context_extension.h"
#include "app/module/utils/quotes/quote_model_ext.h"
#include "app/module/utils/search/search_box_overlay.h"
#include "app/module/utils/watchlist/utils/watchlist_procedures.h"
#include "app/providers/permission/permission_manager.h"
#include "app/widgets/refresh/refresh_container.h"
#include "app_theme/app_theme.h"
#include "app_theme/kline_card_style.h"
#include "app_theme/styles.h"
#include "async/spawn.h"
#include "ccview/cc_link_manager.h"
#include "ccview/cc_view_container.h"
#include "hot_keys/hot_key_widget.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>
#include <QResizeEvent>

namespace qorvi::module::custom {

namespace {

const QString kKlineAddWatchlist = QStringLiteral("addWatchlist");
const QString kKlineRemoveWatchlist = QStringLiteral("removeWatchlist");
constexpr double kKlineSearchWidth = 190;
constexpr double kKlineSearchHeight = 24;
constexpr double kKlinePanelWidth = 200;
constexpr double kKlinePanelHeight = 300;

}  // namespace

// --- title ---

// --- body ---

KlineCardBody::KlineCardBody(KLineCCViewModel& viewModel, QWidget* parent) : QWidget(parent), _viewModel(&viewModel) {
  setObjectName(QStringLiteral("KlineCardBody"));
  setAttribute(Qt::WA_OpaquePaintEvent);
  _column = new QWidget();
  const QPointer<KlineCardBody> self(this);
  // Made without ids and then disabled: the manager keeps one listener per
  // id, so even a moment's registration would take the keys from the front card.
  _hotKeys = new hot_keys::HotKeyWidget(
      {},
      [self](const hot_keys::HotKey& key) {
        if (self) self->onHotKey(key.id());
      },
      _column, this);
  _hotKeys->setHotKeysEnabled(false);
  _hotKeys->setIds({kKlineAddWatchlist, kKlineRemoveWatchlist});
  _crossLine = new CrossLineInfoWidget(viewModel, _column);
  _crossLine->hide();
  theme::AppTheme::repaintOnChange(this);
  viewModel.listen(this, [this] {
    if (!_viewModel) return;
    if (_viewModel->chartKey() != _builtKey) {
      rebuildForSecurity();
    } else if (_viewModel->targetType() != _builtType) {
      rebuildForKind();
    }
  });
  rebuildForSecurity();
}

KlineCardBody::~KlineCardBody() = default;

qorvi::module::kline::KLine* KlineCardBody::chart() const { return _chart.data(); }

bool KlineCardBody::hotKeyEnable() const {
  return isVisible() && window() && window()->isVisible() && quotes::BuildContextExtension::isSubscribeEnable(this) &&
         ccview::CCViewContainer::isFocused(this);
}

void KlineCardBody::refreshHotKeys() {
  if (!_hotKeys) return;
  const bool enabled = hotKeyEnable();
  _hotKeys->setHotKeysEnabled(enabled);
  if (_chart && enabled != _chartHotKeys && _viewModel) {
    _chartHotKeys = enabled;
    qorvi::module::kline::KLine::Options options = _chart->options();
    options.hotKeyEnable = enabled;
    _chart->setArguments(_chart->assetId(), _chart->market(), _chart->targetType(), std::move(options));
  }
}

void KlineCardBody::onHotKey(const QString& id) {
  // A stale registration never acts for a card in the back.
  if (!_viewModel || !hotKeyEnable()) return;
  const QStringList ids{_viewModel->symbol()};
  if (id == kKlineAddWatchlist) {
    async::spawn(watchlist::WatchListProcedureExtension::addWatchlist(this, ids));
  } else if (id == kKlineRemoveWatchlist) {
    async::spawn(watchlist::WatchListProcedureExtension::removeWatchlist(this, ids));
  }
}

void KlineCardBody::rebuildForSecurity() {
  if (!_viewModel) return;
  KLineCCViewModel& vm = *_viewModel;
  _builtKey = vm.chartKey();
  const QString symbol = vm.symbol();
  const core::MarketType market = vm.marketType();
  const core::AssetTargetType kind = vm.targetType();
  showQuoteParts();
  // The read-out of the chart shown before means nothing now.
  vm.updateCrossLineInfo({});

  if (_chart) {
    // Header, block and chart stay; they follow the new security in place.
    qorvi::module::kline::KLine::Options options = _chart->options();
    options.hotKeyEnable = hotKeyEnable();
    _chartHotKeys = options.hotKeyEnable;
    _chart->setArguments(symbol, market, kind, std::move(options));
  } else {
    qorvi::module::kline::KLine::Options options;
    options.customSetting = vm.settings();
    options.hotKeyEnable = hotKeyEnable();
    _chartHotKeys = options.hotKeyEnable;
    options.showCrossLinePopup = false;
    options.keepsChart = true;
    const QPointer<KLineCCViewModel> model(&vm);
    options.onKLineEvent = [model](qorvi::kline::KLineEvent event,
                                   const std::optional<std::vector<qorvi::kline::ValueInfo>>& values) {
      if (model && event == qorvi::kline::KLineEvent::crossLineInfo) {
        model->updateCrossLineInfo(values.value_or(std::vector<qorvi::kline::ValueInfo>{}));
      }
    };
    _chart = new qorvi::module::kline::KLine(symbol, market, kind, std::move(options), _column);
    _chart->show();
  }
  vm.attachChart(_builtKey, _chart);
  layoutParts();
}

void KlineCardBody::showQuoteParts() {
  KLineCCViewModel& vm = *_viewModel;
  _builtType = vm.targetType();
  if (_header) {
    _header->setSecurity(vm.symbol(), _builtType);
    _quoteBlock->setSecurity(vm.symbol(), vm.marketType(), _builtType);
    return;
  }
  _header = new StockCCViewHeaderWidget(vm.symbol(), _builtType, vm, _column);
  _quoteBlock = new AssetQuoteInfo(vm.symbol(), vm.marketType(), _builtType, {}, _column);
  _header->show();
  _quoteBlock->show();
  _crossLine->raise();
}

void KlineCardBody::rebuildForKind() {
  // A security opened from a link or a stored record has its kind only once
  // its quote came: its figures and push commands follow the kind then.
  showQuoteParts();
  if (_chart) _chart->setArguments(_chart->assetId(), _chart->market(), _builtType, _chart->options());
  layoutParts();
}

void KlineCardBody::layoutParts() {
  _hotKeys->setGeometry(rect());
  _column->setGeometry(_hotKeys->rect());
  const int w = width();
  const int headerHeight = _header ? _header->sizeHint().height() : 0;
  const int blockHeight = _quoteBlock ? _quoteBlock->sizeHint().height() : 0;
  if (_header) _header->setGeometry(0, 0, w, headerHeight);
  if (_quoteBlock) _quoteBlock->setGeometry(0, headerHeight, w, blockHeight);
  _crossLine->placeIn(size());
  const int top = headerHeight + blockHeight + 1;
  if (_chart) _chart->setGeometry(0, top, w, std::max(0, height() - top));
}

void KlineCardBody::resizeEvent(QResizeEvent*) { layoutParts(); }

void KlineCardBody::paintEvent(QPaintEvent*) {
  const theme::KLineCardStyles s = theme::KLineCardStyles::of(this);
  QPainter p(this);
  p.fillRect(rect(), s.background);
  const int headerHeight = _header ? _header->height() : 0;
  const int blockHeight = _quoteBlock ? _quoteBlock->height() : 0;
  p.fillRect(QRect(0, headerHeight + blockHeight, width(), 1), s.divider);
}

bool KlineCardBody::event(QEvent* event) {
  const QEvent::Type type = event->type();
  if (type == QEvent::ParentChange || type == QEvent::Show) watchFrame();
  const bool result = QWidget::event(event);
  if (type == QEvent::Show || type == QEvent::Hide || type == QEvent::ParentChange) refreshHotKeys();
  return result;
}

void KlineCardBody::watchFrame() {
  ccview::CCViewContainer* frame = ccview::CCViewContainer::of(this);
  if (!frame || frame == _watchedFrame) return;
  _watchedFrame = frame;
  connect(frame, &ccview::CCViewContainer::focusChanged, this, [this](bool) { refreshHotKeys(); });
  quotes::BuildContextExtension::watchSubscribeEnable(this, [self = QPointer<KlineCardBody>(this)](bool) {
    if (self) self->refreshHotKeys();
  });
}

// --- card ---

KlineCCView::KlineCCView(const ccview::CCCardConfig& config, std::shared_ptr<KLineCCViewModel> viewModel)
    : BaseCard(config, std::move(viewModel)) {}

void KlineCCView::init(QWidget* context) {
  BaseCard::init(context);
  _context = context;
  KLineCCViewModel* vm = &viewModel();
  const QPointer<QWidget> where = context;
  // Every settings choice of the chart is stored with the card.
  _settings = vm->settings()->stream().listen([this, vm, where](const profile::KLineSettingModel& settings) {
    if (vm->storeSettings(settings) && where) updateConfig(where, vm->config());
  });
  async::spawn(providers::PermissionManager::shared().statisticBMP(vm->marketType()));
}

void KlineCCView::dispose() {
  _settings.cancel();
  BaseCard::dispose();
}

QWidget* KlineCCView::buildTitleBar(QWidget* parent) {
  KLineCCViewModel* vm = &viewModel();
  CCCardTitleBar::Options options;
  options.showRefresh = true;
  options.refresh = [vm]() -> QCoro::Task<void> {
    QCoro::Task<void> refreshing = vm->refresh();
    co_await std::move(refreshing);
  };
  options.titleBuilder = [this, vm](QWidget* bar) -> QWidget* {
    search::SearchBoxOverlay::Params params;
    params.boxWidth = kKlineSearchWidth;
    params.boxHeight = kKlineSearchHeight;
    params.panelWidth = kKlinePanelWidth;
    params.panelHeight = kKlinePanelHeight;
    params.searchType = search::SearchTypes::stock;
    params.controller = &vm->searchController();
    params.onChoose = [this](const QString&, const QString& assetId, core::AssetTargetType type) {
      onSearchPick(assetId, type);
    };
    QPointer<KLineCCViewModel> model(vm);
    _title = new SecurityCardTitle(*vm, {std::move(params), [model] { return model ? model->quoteModel() : quote::QuoteModelPtr(); }}, bar);
    return _title;
  };
  auto* bar = new CCCardTitleBar(*vm, std::move(options));
  return new ui::RefreshContainer(bar, [vm = QPointer<KLineCCViewModel>(vm)]() -> QCoro::Task<void> {
    if (!vm) co_return;
    QCoro::Task<void> refreshing = vm->refresh();
    co_await std::move(refreshing);
  }, std::nullopt, parent);
}

QWidget* KlineCCView::buildContent(QWidget* parent) {
  _body = new KlineCardBody(viewModel(), parent);
  return _body;
}

std::shared_ptr<const ccview::CCLinkEvent> KlineCCView::symbolEvent() const {
  return std::make_shared<ccview::CCLinkSymbolEvent>(viewModel().symbol());
}

std::shared_ptr<const ccview::CCLinkEvent> KlineCCView::currentEvent(ccview::CCLinkEventType type) const {
  if (type != ccview::CCLinkEventType::symbol || viewModel().symbol().isEmpty()) return nullptr;
  return symbolEvent();
}

void KlineCCView::onEvent(const ccview::CCLinkEvent& event) {
  const auto* symbol = dynamic_cast<const ccview::CCLinkSymbolEvent*>(&event);
  if (!symbol || symbol->symbol.isEmpty()) return;
  batchSecurityChange();
  const QString picked = symbol->symbol;
  viewModel().updateAssetId(picked);
  viewModel().searchController().changeSearchText(picked);
}

void KlineCCView::onSearchPick(const QString& assetId, core::AssetTargetType targetType) {
  batchSecurityChange();
  KLineCCViewModel& vm = viewModel();
  if (vm.updateAssetId(assetId, targetType)) {
    async::spawn(providers::PermissionManager::shared().statisticBMP(vm.marketType()));
  }
  QWidget* where = _title ? static_cast<QWidget*>(_title) : _context.data();
  if (where) ccview::CCLinkManager::publishEvent(where, symbolEvent());
}

std::shared_ptr<ccview::CCCard> buildKlineCard(const ccview::CCCardConfig& config) {
  auto viewModel = std::make_shared<KLineCCViewModel>(config);
  return std::make_shared<KlineCCView>(viewModel->config(), viewModel);
}

}  // namespace qorvi::module::custom
