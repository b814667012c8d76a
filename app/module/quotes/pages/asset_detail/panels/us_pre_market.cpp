#include "app/module/quotes/pages/asset_detail/panels/us_pre_market.h"

#include "app/core/utils/formatter/amount_formatter.h"
#include "app/core/utils/formatter/percent_formatter.h"
#include "app/core/utils/formatter/price_formatter.h"
#include "app/module/quotes/pages/asset_detail/panels/inline_panel_row.h"
#include "app/module/utils/quotes/build_context_extension.h"
#include "app/module/utils/quotes/quote_model_ext.h"
#include "app/module/utils/quotes/utils/quote_utils.h"
#include "app/providers/l10n/l10n.h"
#include "app/quote/http/fetcher/quote_fetch_handler.h"
#include "app/quote/message/dispatcher.h"
#include "app/widgets/quote/batch_asset_subscribe.h"
#include "app/widgets/text/font_size_fitter.h"
#include "app_theme/app_theme.h"
#include "app_theme/asset_detail_panel_style.h"
#include "app_theme/icon_glyph.h"
#include "async/lifetime.h"
#include "async/spawn.h"

#include <QEasingCurve>
#include <QEvent>
#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QVariantAnimation>
#include <algorithm>

namespace qorvi::module::quotes {

using core::PercentFormatter;
using core::PriceFormatter;
using quote::QuoteModel;
using quote::USTradePhaseType;
namespace Display = QuoteModelFieldDisplay;

namespace {

constexpr int kRows = 2;

QString priceText(std::optional<double> value, bool notAllowZero) {
  return PriceFormatter::price({.floatDigits = 3, .notAllowZero = notAllowZero}).format(value);
}

// The block keeps its proportions: the ambient text scale, applied linearly.
QFont pinnedFont(const QWidget* w, double pixelSize, int weight = 400) {
  QFont f = w->font();
  f.setPixelSize(std::max(1, qRound(pixelSize * ui::TextScaler::of(w).factor)));
  f.setWeight(static_cast<QFont::Weight>(weight));
  return f;
}

}  // namespace

QString USPreMarket::Item::insertDBCSpaceWhenNeeded(const QString& label) {
  if (label.size() != 2) return label;
  return QString(label.at(0)) + QChar(0x3000) + label.at(1);
}

USPreMarket::USPreMarket(quote::QuoteModelPtr quoteModel, std::optional<base::LoadableKey> key, QWidget* parent)
    : QWidget(parent), _quoteModel(std::move(quoteModel)), _key(std::move(key)) {
  setCursor(Qt::PointingHandCursor);
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  const theme::AssetDetailPanelStyle st;
  setFixedHeight(static_cast<int>(st.usHeaderHeight));

  _fade = new QVariantAnimation(this);
  _fade->setDuration(static_cast<int>(st.usCrossFade.count()));
  _fade->setEasingCurve(QEasingCurve::InOutCubic);
  connect(_fade, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
    _unfold = v.toDouble();
    const theme::AssetDetailPanelStyle s;
    setFixedHeight(qRound(s.usHeaderHeight + _unfold * s.usCellHeight * kRows));
    update();
  });

  QPointer<USPreMarket> self(this);
  const QString symbol = _quoteModel->symbol;
  // Around the whole block: every snapshot push rebuilds it.
  ui::BatchAssetSubscribe::Params block;
  block.assets = QStringList{symbol};
  block.types = {quote::MessageReqCmd::subscribeSnapshot};
  block.isSubscribed = false;
  block.onChanged = [self](const quote::Dispatcher&) {
    if (self) self->rebuild();
  };
  _blockSubscribe = new ui::BatchAssetSubscribe(nullptr, std::move(block), this);
  _blockSubscribe->setFixedSize(0, 0);
  // Around the body: the session state too, and a reload after a quote reset.
  ui::BatchAssetSubscribe::Params body;
  body.assets = QStringList{symbol};
  body.types = {quote::MessageReqCmd::subscribeStockStatus, quote::MessageReqCmd::subscribeSnapshot};
  body.isSubscribed = false;
  body.onChanged = [self](const quote::Dispatcher&) {
    if (self) self->rebuild();
  };
  body.onQuoteResetRefresh = [self](quote::MarketType) {
    if (self) async::spawn(self->loadData());
  };
  _bodySubscribe = new ui::BatchAssetSubscribe(nullptr, std::move(body), this);
  _bodySubscribe->setFixedSize(0, 0);

  rebuildOnStyleChange(this, [this] { rebuild(); });
  rebuild();
  if (_key) _key->attach(this);
  async::spawn(loadData());
}

USPreMarket::~USPreMarket() = default;

std::optional<USTradePhaseType> USPreMarket::sessionOf(const QuoteModel& model) {
  if (Display::hasPreMarketLine(model)) return USTradePhaseType::preMarket;
  if (Display::hasAfterMarketLine(model)) return USTradePhaseType::afterMarket;
  return std::nullopt;
}

std::shared_ptr<quote::SnapshotModel> USPreMarket::currentSnapshot(const QuoteModel& model) {
  const std::optional<USTradePhaseType> session = sessionOf(model);
  if (session == USTradePhaseType::preMarket) return model.preSnapshot;
  if (session == USTradePhaseType::afterMarket) return model.afterSnapshot;
  return model.snapshot;
}

USPreMarket::Header USPreMarket::headerFor(const QuoteModel& model, const QWidget* context) {
  const theme::AppTheme& theme = theme::AppTheme::of(context);
  const l10n::L10n texts = l10n::L10n::of(context);
  const std::shared_ptr<quote::SnapshotModel> snap = currentSnapshot(model);
  Header h;
  const std::optional<USTradePhaseType> session = sessionOf(model);
  h.session = session == USTradePhaseType::preMarket    ? texts.pre_market_price()
              : session == USTradePhaseType::afterMarket ? texts.after_market_price()
                                                         : QString();
  const std::optional<double> last = snap && snap->last ? snap->last : Display::preClose(model);
  const double change = snap && snap->change ? *snap->change : 0.0;
  const double rate = snap && snap->changeRate ? *snap->changeRate : 0.0;
  h.figures = priceText(last, true) + QStringLiteral("  ") + priceText(change, false) + QStringLiteral("  ") +
              PercentFormatter::changeRate().format(rate);
  h.figuresColor = QuoteUtils::tintValueBySign(change, theme);
  const std::optional<QDateTime> time = snap ? snap->getTime() : std::nullopt;
  h.time = (time ? time->toString(QStringLiteral("HH:mm MM/dd")) : QStringLiteral("--")) + u' ' +
           texts.quotes_assetDetail_us_east_time();
  return h;
}

std::vector<USPreMarket::Item> USPreMarket::itemsFor(const QuoteModel& model, const QWidget* context) {
  const theme::AppTheme& theme = theme::AppTheme::of(context);
  const l10n::L10n texts = l10n::L10n::of(context);
  const std::shared_ptr<quote::SnapshotModel> snap = currentSnapshot(model);
  const quote::SnapshotModel none;
  const quote::SnapshotModel& s = snap ? *snap : none;
  // Against the session's previous close, else the regular one.
  const std::optional<double> preClose = s.preClose ? s.preClose : Display::preClose(model);
  auto tint = [&](std::optional<double> price) {
    return QuoteUtils::tintPrice(theme, model.symbol, price, std::nullopt, preClose);
  };
  const std::optional<double> volume = s.volume ? std::optional<double>(static_cast<double>(*s.volume)) : std::nullopt;
  const QString amount =
      !s.amount || *s.amount == 0 ? QStringLiteral("0") : core::AmountFormatter::turnover().format(s.amount, context);
  const QString volumeText =
      !volume || *volume == 0 ? QStringLiteral("0") : core::AmountFormatter::volume(false).format(volume, context);
  return {
      {Item::insertDBCSpaceWhenNeeded(texts.marketTab_the_highest()), priceText(s.high, true), tint(s.high)},
      {Item::insertDBCSpaceWhenNeeded(texts.marketTab_volume_of_transaction()), amount, std::nullopt},
      {Item::insertDBCSpaceWhenNeeded(texts.quotes_lowest()), priceText(s.low, true), tint(s.low)},
      {Item::insertDBCSpaceWhenNeeded(texts.marketTab_turnover()), volumeText, std::nullopt},
  };
}

void USPreMarket::rebuild() {
  ++_rebuilds;
  const std::optional<USTradePhaseType> session = sessionOf(*_quoteModel);
  const bool moved = _rebuilds > 1 && session != _session;
  _session = session;
  // No extended session: the block has nothing to show (the page drops it).
  if (!session && !isHidden()) {
    hide();
    _hiddenOutOfSession = true;
  } else if (session && _hiddenOutOfSession) {
    _hiddenOutOfSession = false;
    show();
  }
  _header = headerFor(*_quoteModel, this);
  _items = itemsFor(*_quoteModel, this);
  update();
  if (!moved) return;
  if (session) async::spawn(loadData());
  Q_EMIT sessionChanged();
}

QCoro::Task<bool> USPreMarket::loadData() {
  const async::Alive alive = async::guard(this);
  const QString symbol = _quoteModel->symbol;
  const std::optional<USTradePhaseType> session = sessionOf(*_quoteModel);
  QCoro::Task<quote::QuoteModels> fetch = quote::QuoteFetchHandler::getStockBasicQuoteList(QStringList{symbol}, session);
  const quote::QuoteModels answer = co_await std::move(fetch);
  if (!alive) co_return false;
  if (answer.empty() || !answer.front()) co_return false;
  // The fetcher answers the cached model either way; the session's snapshot
  // shows whether the server answered.
  if (session == USTradePhaseType::preMarket && !answer.front()->preSnapshot) co_return false;
  if (session == USTradePhaseType::afterMarket && !answer.front()->afterSnapshot) co_return false;
  rebuild();
  co_return true;
}

void USPreMarket::toggle() {
  _collapsed = !_collapsed;
  _fade->stop();
  _fade->setStartValue(_unfold);
  _fade->setEndValue(_collapsed ? 0.0 : 1.0);
  _fade->start();
  rebuild();
}

QSize USPreMarket::sizeHint() const {
  const theme::AssetDetailPanelStyle st;
  return {300, qRound(st.usHeaderHeight + _unfold * st.usCellHeight * kRows)};
}

bool USPreMarket::event(QEvent* event) {
  const QEvent::Type type = event->type();
  if (_bodySubscribe && (type == QEvent::ParentChange || type == QEvent::Show || type == QEvent::Hide)) {
    applySubscribeFlag();
  }
  return QWidget::event(event);
}

void USPreMarket::applySubscribeFlag() {
  BuildContextExtension::applySubscribeFlag(this, _blockSubscribe, _watchedFlag);
  BuildContextExtension::applySubscribeFlag(this, _bodySubscribe, _bodyWatchedFlag);
}

void USPreMarket::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) toggle();
  QWidget::mouseReleaseEvent(event);
}

void USPreMarket::paintEvent(QPaintEvent*) {
  const auto st = theme::AssetDetailPanelStyle::build(theme::AppTheme::of(this).color());
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.fillRect(rect(), st.background);
  const qreal pad = st.horizontalPadding;
  const qreal headerH = st.usHeaderHeight;

  // Header: session, figures, time, fold arrow.
  const QFont labelFont = pinnedFont(this, st.labelPixelSize);
  p.setFont(labelFont);
  p.setPen(st.labelFg);
  const qreal sessionW = QFontMetricsF(labelFont).horizontalAdvance(_header.session);
  p.drawText(QRectF(pad, 0, sessionW + 1, headerH), Qt::AlignVCenter | Qt::AlignLeft, _header.session);

  const QFont glyphFont = theme::iconFont(st.usFoldSize * ui::TextScaler::of(this).factor);
  const QString glyph = QString::fromUcs4(&st.usFoldGlyph, 1);
  const qreal glyphW = QFontMetricsF(glyphFont).horizontalAdvance(glyph);
  const QFont timeFont = pinnedFont(this, st.usTimePixelSize);
  const qreal timeW = QFontMetricsF(timeFont).horizontalAdvance(_header.time);
  const qreal glyphX = width() - pad - glyphW;
  const qreal timeX = glyphX - st.titleGap - timeW;
  p.setFont(timeFont);
  p.drawText(QRectF(timeX, 0, timeW + 1, headerH), Qt::AlignVCenter | Qt::AlignLeft, _header.time);

  p.save();
  p.setFont(glyphFont);
  const QRectF glyphBox(glyphX, 0, glyphW, headerH);
  if (_collapsed) {
    // Mirrored vertically while folded.
    p.translate(glyphBox.center());
    p.scale(1, -1);
    p.translate(-glyphBox.center());
  }
  p.drawText(glyphBox, Qt::AlignCenter, glyph);
  p.restore();

  // The figures shrink from 16 px down to 12 px to fit.
  const qreal figuresX = pad + sessionW + (sessionW > 0 ? st.titleGap : 0);
  const qreal room = std::max<qreal>(0, timeX - st.titleGap - figuresX);
  int px = st.usFiguresPixelSize;
  while (px > st.usFiguresMinPixelSize &&
         QFontMetricsF(pinnedFont(this, px, st.usFiguresWeight)).horizontalAdvance(_header.figures) > room) {
    --px;
  }
  const QFont figuresFont = pinnedFont(this, px, st.usFiguresWeight);
  p.setFont(figuresFont);
  p.setPen(_header.figuresColor);
  const QFontMetricsF fm(figuresFont);
  p.drawText(QRectF(figuresX, 0, room, headerH), Qt::AlignVCenter | Qt::AlignLeft,
             fm.elidedText(_header.figures, Qt::ElideRight, room));

  QPen divider(st.divider);
  divider.setWidthF(st.usDividerWidth);
  p.setPen(divider);
  p.drawLine(QPointF(0, headerH - st.usDividerWidth / 2), QPointF(width(), headerH - st.usDividerWidth / 2));

  if (_unfold <= 0) return;
  // Body: the four cells, fading in over the header's background.
  p.setOpacity(_unfold);
  p.setClipRect(QRectF(0, headerH, width(), height() - headerH));
  const qreal columnW = (width() - 2 * pad - st.usColumnGap) / 2;
  const QFont valueFont = pinnedFont(this, st.valuePixelSize, st.valueWeight);
  for (std::size_t i = 0; i < _items.size(); ++i) {
    const Item& item = _items[i];
    const int column = static_cast<int>(i % 2);
    const int rowIndex = static_cast<int>(i / 2);
    const QRectF cell(pad + column * (columnW + st.usColumnGap), headerH + rowIndex * st.usCellHeight, columnW,
                      st.usCellHeight);
    p.setFont(labelFont);
    p.setPen(st.labelFg);
    p.drawText(cell, Qt::AlignVCenter | Qt::AlignLeft, item.label);
    p.setFont(valueFont);
    p.setPen(item.valueColor.value_or(st.valueFg));
    p.drawText(cell, Qt::AlignVCenter | Qt::AlignRight, item.value);
  }
}

}  // namespace qorvi::module::quotes
