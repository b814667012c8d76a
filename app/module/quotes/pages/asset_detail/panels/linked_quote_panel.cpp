#include "app/module/quotes/pages/asset_detail/panels/linked_quote_panel.h"

#include "app/module/utils/quotes/build_context_extension.h"
#include "app/module/utils/quotes/quote_model_ext.h"
#include "app/quote/cache/cache_manager.h"
#include "app/quote/http/fetcher/quote_fetch_handler.h"
#include "app/quote/message/dispatcher.h"
#include "app/widgets/quote/batch_asset_subscribe.h"
#include "app_theme/app_theme.h"
#include "app_theme/asset_detail_panel_style.h"
#include "async/lifetime.h"
#include "async/spawn.h"

#include <QEvent>

namespace qorvi::module::quotes {

LinkedQuotePanel::LinkedQuotePanel(QString symbol, std::optional<base::LoadableKey> key, QWidget* parent)
    : QWidget(parent), _symbol(std::move(symbol)), _key(std::move(key)) {
  _quoteModel = quote::CacheManager::shared().getQuoteModel(_symbol);
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

LinkedQuotePanel::~LinkedQuotePanel() = default;

void LinkedQuotePanel::start() {
  QPointer<LinkedQuotePanel> self(this);
  _row = placeInlinePanelRow(this, [self] {
    if (self) self->onTap();
  });
  _subscribe = addPanelSubscription(this, _symbol, commands(), [this](const quote::Dispatcher& d) { onPush(d); });
  rebuildOnStyleChange(this, [this] { rebuild(); });
  rebuild();
  if (_key) _key->attach(this);
  async::spawn(loadData());
}

const InlinePanelContent& LinkedQuotePanel::content() const { return _row->content(); }

InlinePanelContent LinkedQuotePanel::contentFor(const quote::QuoteModel& model, QWidget* context) {
  const theme::AppTheme& theme = theme::AppTheme::of(context);
  const auto st = theme::AssetDetailPanelStyle::build(theme.color());
  const QColor color = QuoteModelFieldDisplay::getThemeColor(model, theme);
  auto figure = [&](QString text, qreal gap) {
    return InlinePanelText{.text = std::move(text), .color = color, .pixelSize = st.valuePixelSize,
                           .weight = st.valueWeight, .gapBefore = gap};
  };
  InlinePanelContent out;
  out.left = {{.text = QuoteModelExt::getDisplayName(model, context, false), .color = st.labelFg,
               .pixelSize = st.labelPixelSize, .weight = 400, .gapBefore = 0}};
  out.right = {figure(QuoteModelFieldDisplay::priceStr(model), 0),
               figure(QuoteModelFieldDisplay::changeStr(model), st.figureGap),
               figure(QuoteModelFieldDisplay::changeRateStr(model), st.figureGap)};
  return out;
}

void LinkedQuotePanel::rebuild() {
  if (!_row) return;
  ++_rebuilds;
  _row->setContent(contentFor(*_quoteModel, this));
}

QCoro::Task<bool> LinkedQuotePanel::loadData() {
  const async::Alive alive = async::guard(this);
  const QString symbol = _symbol;
  QCoro::Task<quote::QuoteModels> fetch = quote::QuoteFetchHandler::getStockQuoteRts(QStringList{symbol});
  co_await std::move(fetch);
  // A panel moved to another security meanwhile keeps that one's figures.
  if (!alive || symbol != _symbol) co_return true;
  rebuild();
  resubscribe();
  co_return true;
}

void LinkedQuotePanel::setLinkedSymbol(QString symbol) {
  if (symbol == _symbol) return;
  _symbol = std::move(symbol);
  _quoteModel = quote::CacheManager::shared().getQuoteModel(_symbol);
  resubscribe();
  rebuild();
  async::spawn(loadData());
}

void LinkedQuotePanel::resubscribe() {
  if (!_subscribe) return;
  ui::BatchAssetSubscribe::Params params = _subscribe->params();
  params.assets = QStringList{_symbol};
  params.types = commands();
  _subscribe->setParams(std::move(params));
}

bool LinkedQuotePanel::event(QEvent* event) {
  const QEvent::Type type = event->type();
  if (_subscribe && (type == QEvent::ParentChange || type == QEvent::Show || type == QEvent::Hide)) applySubscribeFlag();
  return QWidget::event(event);
}

void LinkedQuotePanel::applySubscribeFlag() {
  BuildContextExtension::applySubscribeFlag(this, _subscribe, _watchedFlag);
}

}  // namespace qorvi::module::quotes
