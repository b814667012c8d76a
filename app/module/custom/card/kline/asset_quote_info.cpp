#include "app/module/custom/card/kline/asset_quote_info.h"

#include "app/module/custom/base/security_change.h"
#include "app/module/utils/quotes/build_context_extension.h"
#include "app/module/utils/quotes/services/mid_end_quote_service.h"
#include "app/providers/l10n/l10n_provider.h"
#include "app/quote/cache/cache_manager.h"
#include "app/quote/http/fetcher/quote_fetch_handler.h"
#include "app/widgets/quote/batch_asset_subscribe.h"
#include "app_theme/app_theme.h"
#include "app_theme/kline_card_style.h"
#include "app_theme/quote_detail_style.h"
#include "async/spawn.h"
#include "async/when_all.h"

#include <QEvent>
#include <QPainter>
#include <cmath>

namespace qorvi::module::custom {

namespace {

using quotes::AssetDashboardState;

theme::KLineCardQuoteBlockStyle quoteBlockStyle(const QWidget* w) { return theme::KLineCardStyles::of(w).quoteBlock; }

QCoro::Task<bool> loadedAsBool(QCoro::Task<quote::QuoteModelPtr> task) {
  (void)co_await std::move(task);
  co_return true;
}

}  // namespace

AssetQuoteInfo::AssetQuoteInfo(QString symbol, core::MarketType market, core::AssetTargetType targetType,
                               Loaders loaders, QWidget* parent)
    : QWidget(parent), _symbol(std::move(symbol)), _market(market), _targetType(targetType),
      _loaders(std::move(loaders)) {
  setObjectName(QStringLiteral("AssetQuoteInfo"));
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  if (!_loaders.marginRatio) {
    _loaders.marginRatio = [](QString s) -> QCoro::Task<bool> {
      const auto result = co_await quotes::MidEndQuoteService::fetchAssetInfo(std::move(s));
      co_return result.isSuccess();
    };
  }
  if (!_loaders.quoteModel) {
    _loaders.quoteModel = [](QString s) { return quote::CacheData::getQuoteModel(std::move(s)); };
  }
  ui::BatchAssetSubscribe::Params params;
  params.assets = QStringList{_symbol};
  params.types = commands(_targetType);
  // Decided once placed and shown: a block of a hidden card stays quiet.
  params.isSubscribed = false;
  const QPointer<AssetQuoteInfo> self(this);
  params.onChanged = [self](const quote::Dispatcher& push) {
    if (self) self->onPush(push);
  };
  _subscribe = new ui::BatchAssetSubscribe(nullptr, std::move(params), this);
  _subscribe->setFixedSize(0, 0);
  // Quote answers of any screen update the cached model in place.
  _cacheChanges = quote::CacheManager::shared().changedSymbols().listen([this](const QString& changed) {
    if (changed.compare(_symbol, Qt::CaseInsensitive) != 0) return;
    _itemsStale = true;
    scheduleFrame();
  });
  theme::AppTheme::repaintOnChange(this);
  // Labels and unit words follow the language.
  connect(&l10n::L10nProvider::shared(), &state::ChangeNotifier::changed, this, [this] { updateData(); });
  _fields = generateFields(_targetType, _market, *quote::CacheManager::shared().getQuoteModel(_symbol));
  generateItemModels();
  async::spawn(loadData());
}

AssetQuoteInfo::~AssetQuoteInfo() = default;

void AssetQuoteInfo::setSecurity(QString symbol, core::MarketType market, core::AssetTargetType targetType) {
  if (symbol == _symbol && market == _market && targetType == _targetType) return;
  _symbol = std::move(symbol);
  _market = market;
  _targetType = targetType;
  ui::BatchAssetSubscribe::Params params = _subscribe->params();
  params.assets = QStringList{_symbol};
  params.types = commands(_targetType);
  _subscribe->setParams(std::move(params));
  _fields = generateFields(_targetType, _market, *quote::CacheManager::shared().getQuoteModel(_symbol));
  generateItemModels();
  _itemsStale = false;
  _repaintDue = false;
  // In the same frame as the rest of the card; the fetches wait for it (a
  // security left before its frame is still asked, its answers dropped).
  update();
  async::spawn([](QPointer<AssetQuoteInfo> self, QString asked) -> QCoro::Task<void> {
    co_await afterChangeFrame();
    if (!self) co_return;
    (void)co_await self->loadDataOf(asked);
  }(QPointer<AssetQuoteInfo>(this), _symbol));
}

std::vector<quotes::QuoteSnapshotField> AssetQuoteInfo::generateFields(core::AssetTargetType targetType,
                                                                       core::MarketType market,
                                                                       const quote::QuoteModel& quote) {
  return AssetDashboardState::generateFields(targetType, market, quote);
}

std::vector<quote::MessageReqCmd> AssetQuoteInfo::commands(core::AssetTargetType targetType) {
  return AssetDashboardState::commands(targetType);
}

int AssetQuoteInfo::columnsFor(double width) {
  const theme::KLineCardQuoteBlockStyle s;
  if (!std::isfinite(width)) return 1;
  return std::max(1, static_cast<int>(std::floor((width - 2 * s.margin) / s.columnStep)));
}

std::vector<quotes::QuoteSnapshotField> AssetQuoteInfo::shownFields() const {
  const std::size_t n = std::min(_fields.size(), static_cast<std::size_t>(columns()));
  return {_fields.begin(), _fields.begin() + static_cast<std::ptrdiff_t>(n)};
}

QRectF AssetQuoteInfo::cellRect(int index) const {
  const theme::KLineCardQuoteBlockStyle s = quoteBlockStyle(this);
  const int c = columns();
  const qreal w = width();
  const qreal cellWidth = std::max<qreal>(0, (w - 2 * s.margin - (c - 1) * s.columnGap) / c);
  // A column's share of the width over the ratio base gives the cell's shape.
  const qreal ratio = w > 0 ? w / c / s.cellRatioBase : 1;
  const qreal cellHeight = std::min<qreal>(s.height, cellWidth / ratio);
  return {s.margin + index * (cellWidth + s.columnGap), (s.height - cellHeight) / 2, cellWidth, cellHeight};
}

QCoro::Task<bool> AssetQuoteInfo::loadData() { return loadDataOf(_symbol); }

QCoro::Task<bool> AssetQuoteInfo::loadDataOf(QString asked) {
  const QPointer<AssetQuoteInfo> self(this);
  const async::Generation::Ticket ticket = _loads.next();
  std::vector<QCoro::Task<bool>> work;
  work.push_back(_loaders.marginRatio(asked));
  work.push_back(loadedAsBool(_loaders.quoteModel(asked)));
  const std::vector<bool> done = co_await async::whenAll(std::move(work));
  if (!self || !ticket.isCurrent()) co_return false;
  updateData();
  co_return std::all_of(done.begin(), done.end(), [](bool ok) { return ok; });
}

void AssetQuoteInfo::updateData(bool updateItems) {
  if (updateItems) {
    generateItemModels();
    _itemsStale = false;
  }
  _repaintDue = true;
  scheduleFrame();
}

void AssetQuoteInfo::onPush(const quote::Dispatcher& push) {
  if (push.symbol.compare(_symbol, Qt::CaseInsensitive) != 0) return;
  if (push.cmd != quote::MessageRespCmd::stockStatus) _itemsStale = true;
  _repaintDue = true;
  scheduleFrame();
}

void AssetQuoteInfo::generateItemModels() {
  ++_itemRebuilds;
  const quote::QuoteModelPtr quote = quote::CacheManager::shared().getQuoteModel(_symbol);
  _itemModels.resize(_fields.size());
  for (std::size_t i = 0; i < _fields.size(); ++i) {
    quotes::AssetDashboardItemModel& item = _itemModels[i];
    item.field = _fields[i];
    item.valueText.reset();
    item.valueType.reset();
    item.update(*quote, _targetType, this);
  }
}

void AssetQuoteInfo::scheduleFrame() {
  _nextFrame.request();
}

void AssetQuoteInfo::onFrame() {
  if (_itemsStale) {
    generateItemModels();
    _itemsStale = false;
    _repaintDue = true;
  }
  if (!_repaintDue) return;
  _repaintDue = false;
  update();
}

QSize AssetQuoteInfo::sizeHint() const {
  const theme::KLineCardQuoteBlockStyle s;
  return {static_cast<int>(2 * s.margin + s.columnStep), static_cast<int>(s.height)};
}

QSize AssetQuoteInfo::minimumSizeHint() const { return {0, sizeHint().height()}; }

void AssetQuoteInfo::paintEvent(QPaintEvent*) {
  ++_paints;
  QPainter p(this);
  p.setRenderHint(QPainter::TextAntialiasing);
  const QColor labelColor = theme::QuoteDetailStyles::of(this).dashboardCell.labelFg;
  const QColor plain = quotes::AssetDashboardItem::valueColor(std::nullopt, this);
  const theme::AppTheme& appTheme = theme::AppTheme::of(this);
  const int shown = std::min(static_cast<int>(_itemModels.size()), columns());
  _cells.resize(static_cast<std::size_t>(shown));
  for (int i = 0; i < shown; ++i) {
    const QRectF box = cellRect(i);
    const quotes::AssetDashboardItemModel& item = _itemModels[static_cast<std::size_t>(i)];
    quotes::PreparedDashboardCell& cell = _cells[static_cast<std::size_t>(i)];
    quotes::AssetDashboardItem::prepare(cell, box.width(), item, this);
    const QColor value = item.valueType ? quotes::ValueTypeColor::color(*item.valueType, appTheme) : plain;
    quotes::AssetDashboardItem::paint(p, box, cell, labelColor, value);
  }
}

bool AssetQuoteInfo::event(QEvent* event) {
  const QEvent::Type type = event->type();
  if (type == QEvent::ParentChange || type == QEvent::Show || type == QEvent::Hide) {
    quotes::BuildContextExtension::applySubscribeFlag(this, _subscribe, _watchedFlag);
  }
  // Another window may have another frame clock.
  if (type == QEvent::ParentChange) _nextFrame.forgetClock();
  // Pushes that came while hidden are formatted once, before the first paint.
  if (type == QEvent::Show && _itemsStale) {
    generateItemModels();
    _itemsStale = false;
  }
  return QWidget::event(event);
}

}  // namespace qorvi::module::custom
