#include "app/module/utils/kline_chart/component/slide_bar/kline_slide_bar.h"

#include "app/module/utils/kline_chart/component/setting/kline_slide_bar_style.h"
#include "app/module/utils/quotes/quote_model_ext.h"
#include "app/providers/l10n/l10n.h"
#include "app/providers/l10n/l10n_provider.h"
#include "app/quote/cache/cache_manager.h"
#include "app/quote/http/fetcher/quote_fetch_handler.h"
#include "app/quote/utils/string_extend.h"
#include "app/widgets/permission/permission_change_detector.h"
#include "app/widgets/quote/quote_registration.h"
#include "app/widgets/quote/quote_snapshot_observer.h"
#include "app/widgets/watchers/channel_reachbility_builder.h"
#include "app_theme/app_theme.h"
#include "async/lifetime.h"
#include "async/spawn.h"
#include "frame/frame_clock.h"
#include "frame/rotation_column.h"
#include "frame/ticker.h"
#include "frame/visibility_watcher.h"

#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>
#include <cmath>

namespace qorvi::kline {

namespace Display = module::quotes::QuoteModelFieldDisplay;

namespace {

// The strip's painted line; reads everything from its strip at paint time.
class SlideBarContent final : public QWidget {
public:
  SlideBarContent(KlineSlideBar& bar, QWidget* parent) : QWidget(parent), _bar(bar) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFixedHeight(klineSlideBarStyle().height);
  }

protected:
  void paintEvent(QPaintEvent*) override {
    const KlineSlideBarStyle& style = klineSlideBarStyle();
    const theme::AppTheme& theme = theme::AppTheme::of(this);
    const QStringList texts = _bar.texts();
    if (texts.size() < 5) return;
    const quote::QuoteModelPtr& model = _bar.quoteModel();
    const double change = model && model->snapshot && model->snapshot->change ? *model->snapshot->change : 0.0;
    const QColor changeColour = KlineSlideBar::color(theme, change);
    const QColor labelColour = theme.color().secondaryText;

    QPainter p(this);
    p.setRenderHint(QPainter::TextAntialiasing);
    QFont nameFont = font();
    nameFont.setPixelSize(style.textSize);
    QFont figureFont = nameFont;
    figureFont.setWeight(QFont::Weight(style.figureWeight));
    const int h = height();
    int x = 0;
    const auto draw = [&](const QString& text, const QFont& f, const QColor& c, int marginBefore) {
      x += marginBefore;
      p.setFont(f);
      p.setPen(c);
      const int w = QFontMetrics(f).horizontalAdvance(text);
      p.drawText(QRect(x, 0, w + 1, h), Qt::AlignVCenter | Qt::AlignLeft, text);
      x += w;
    };
    draw(texts[0], nameFont, labelColour, 0);
    draw(texts[1], figureFont, changeColour, style.nameGap);
    draw(texts[2], figureFont, changeColour, style.changeMargin);
    draw(texts[3], figureFont, changeColour, style.changeMargin);
    draw(texts[4], figureFont, labelColour, style.turnoverGap);
  }

  QSize sizeHint() const override {
    const KlineSlideBarStyle& style = klineSlideBarStyle();
    QFont f = font();
    f.setPixelSize(style.textSize);
    QFont bold = f;
    bold.setWeight(QFont::Weight(style.figureWeight));
    const QStringList texts = _bar.texts();
    int w = style.nameGap + 2 * style.changeMargin + style.turnoverGap;
    for (int i = 0; i < texts.size(); ++i) w += QFontMetrics(i == 0 ? f : bold).horizontalAdvance(texts[i]);
    return {w + 2, style.height};
  }

private:
  KlineSlideBar& _bar;
};

}  // namespace

struct KlineSlideBar::Watches {
  frame::VisibilityWatcher* watcher = nullptr;
  frame::VisibilityWatcher::Handle visibility;
  async::LifetimeToken lifetime;
  // Pushes come far more often than frames, and most change nothing shown.
  frame::FrameClock* frameClock = nullptr;
  std::unique_ptr<frame::Ticker> ticker;
  QString shown;
};

KlineSlideBar::KlineSlideBar(QString symbol, core::AssetTargetType targetType, QWidget* parent)
    : QWidget(parent), _symbol(std::move(symbol)), _targetType(targetType), _watches(std::make_unique<Watches>()) {
  setCursor(Qt::PointingHandCursor);
  setFixedHeight(klineSlideBarStyle().height);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  QPointer<KlineSlideBar> self = this;
  ui::QuoteRegistration::Callbacks callbacks;
  callbacks.onPush = [self](const quote::Dispatcher& d) {
    if (!self) return;
    if (d.cmd != quote::MessageRespCmd::snapshot && d.cmd != quote::MessageRespCmd::indexQuote) return;
    if (d.symbol.compare(self->_symbol, Qt::CaseInsensitive) != 0) return;
    self->reloadFromCache();
  };
  _registration = std::make_unique<ui::QuoteRegistration>(std::move(callbacks));
  reloadFromCache();
  buildContent();
}

void KlineSlideBar::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Watched by the watcher of the window the strip is in now (it is made
  // before its owner places it).
  auto* watcher = &frame::VisibilityWatcher::of(this);
  if (watcher == _watches->watcher && _watches->visibility.isWatching()) return;
  _watches->watcher = watcher;
  // By its visible share: an owner may give the strip a pixel less than its
  // height (the bottom bar under its divider, the pop-up's 31-high row), and
  // a strip clipped by a pixel is in view all the same. In between (a row
  // sliding in or out) changes nothing. In a rotating column the column's
  // share counts: a row rotated away follows pushes on, so its return needs
  // no load.
  QWidget* watched = frame::rotationColumnOf(this);
  _watches->visibility = watcher->watchFraction(watched ? watched : this, [this](double shown) {
    if (shown >= kShownShare && !_visible) {
      onVisibilityChanged(true);
    } else if (shown <= 0 && _visible) {
      onVisibilityChanged(false);
    }
  });
}

KlineSlideBar::~KlineSlideBar() = default;

void KlineSlideBar::buildContent() {
  QPointer<KlineSlideBar> self = this;
  auto* observer = new ui::QuoteSnapshotObserver(_symbol, [self](QWidget* host) -> QWidget* {
    if (!self) return new QWidget(host);
    // A new line paints what the cache holds now.
    self->_quoteModel = quote::CacheManager::shared().getQuoteModel(self->_symbol);
    self->_watches->shown = self->shownKey();
    return new SlideBarContent(*self, host);
  });
  const quote::MarketType market = quote::StringExtend::market(_symbol);
  // A strip whose first load failed loads again once its socket is back.
  auto* reachability = new ui::ChannelReachbilityBuilder(observer, market, [self] {
    if (self && self->_visible) async::spawn(self->refresh());
  });
  auto* permission = new ui::PermissionChangeDetector(
      reachability, [self](providers::PermissionChangedFlags flags) -> QCoro::Task<void> {
        if (self && permissionConcerns(self->_symbol, flags.hk, flags.hs, flags.us)) co_await self->refresh();
      });
  QLayoutItem* old = layout()->takeAt(0);
  if (old) {
    delete old->widget();
    delete old;
  }
  layout()->addWidget(permission);
  updateGeometry();
}

void KlineSlideBar::setSymbol(QString symbol, core::AssetTargetType targetType) {
  if (symbol == _symbol && targetType == _targetType) return;
  _symbol = std::move(symbol);
  _targetType = targetType;
  stopObserving();
  reloadFromCache();
  buildContent();
  async::spawn(doInit());
}

QCoro::Task<void> KlineSlideBar::fetch() {
  const async::Alive alive = _watches->lifetime.watch();
  const QString symbol = _symbol;
  ++_fetches;
  try {
    QCoro::Task<quote::QuoteModels> loading = quote::QuoteFetchHandler::getStockQuoteList({symbol}, _targetType);
    (void)co_await std::move(loading);
  } catch (const std::exception&) {
    // The strip keeps what the cache holds; its socket's next connect loads again.
  }
  if (alive && symbol == _symbol) reloadFromCache();
}

QCoro::Task<void> KlineSlideBar::doInit() {
  const async::Alive alive = _watches->lifetime.watch();
  stopObserving();
  const QString symbol = _symbol;
  co_await fetch();
  // Registered whatever the load's outcome: pushes still arrive after a
  // failed first load.
  if (!alive || symbol != _symbol || !_visible) co_return;
  startObserving();
  update();
}

QCoro::Task<void> KlineSlideBar::refresh() {
  co_await fetch();
}

void KlineSlideBar::startObserving() {
  quote::Subscriber s;
  s.cmd = _targetType == core::AssetTargetType::etf ? quote::MessageReqCmd::subscribeSnapshot
                                                    : quote::MessageReqCmd::subscribeIndexQuote;
  s.market = quote::MarketType::hk;
  s.type = quote::Sb2Type::stock;
  s.symbols = {_symbol};
  _registration->hold({s});
}

void KlineSlideBar::stopObserving() { _registration->drain(); }

bool KlineSlideBar::isObserving() const { return _registration->isHeld(); }

void KlineSlideBar::onVisibilityChanged(bool visible) {
  _visible = visible;
  if (visible) {
    async::spawn(doInit());
  } else {
    stopObserving();
  }
}

void KlineSlideBar::reloadFromCache() {
  _quoteModel = quote::CacheManager::shared().getQuoteModel(_symbol);
  requestRepaint();
}

void KlineSlideBar::requestRepaint() {
  // A hidden strip paints all of itself when it is shown.
  if (!isVisible() || (_watches->ticker && _watches->ticker->isActive())) return;
  // The clock of the window the strip is in now (it is made before its owner
  // places it).
  frame::FrameClock& clock = frame::FrameClock::of(this);
  if (!_watches->ticker || _watches->frameClock != &clock) {
    _watches->frameClock = &clock;
    _watches->ticker = std::make_unique<frame::Ticker>(clock, [this](std::chrono::milliseconds) { onFrame(); });
  }
  _watches->ticker->start();
}

void KlineSlideBar::onFrame() {
  _watches->ticker->stop();
  QString key = shownKey();
  if (key == _watches->shown) return;
  _watches->shown = std::move(key);
  for (QWidget* w : findChildren<QWidget*>()) {
    if (dynamic_cast<SlideBarContent*>(w)) w->update();
  }
}

QString KlineSlideBar::shownKey() const {
  const double change = _quoteModel && _quoteModel->snapshot && _quoteModel->snapshot->change
                            ? *_quoteModel->snapshot->change
                            : 0.0;
  const QChar direction = change > 0 ? u'+' : change == 0 ? u'=' : u'-';
  return texts().join(u'\x1f') + direction;
}

QStringList KlineSlideBar::texts() const {
  if (!_quoteModel) return {_symbol, QStringLiteral("--"), QStringLiteral("--"), QStringLiteral("--"), QStringLiteral("--")};
  const quote::QuoteModel& m = *_quoteModel;
  const QString name = quote::QuoteModelCValue::allocatedName(m, l10n::L10n::of(this));
  return {name.isEmpty() ? _symbol : name, Display::priceStr(m), Display::changeStr(m), Display::changeRateStr(m),
          Display::amountStr(m, this)};
}

QSize KlineSlideBar::sizeHint() const {
  const QWidget* child = layout()->count() ? layout()->itemAt(0)->widget() : nullptr;
  const QSize hint = child ? child->sizeHint() : QSize(0, 0);
  return {hint.width(), klineSlideBarStyle().height};
}

bool KlineSlideBar::permissionConcerns(const QString& symbol, bool hk, bool hs, bool us) {
  switch (quote::StringExtend::market(symbol)) {
    case quote::MarketType::hk:
      return hk;
    case quote::MarketType::sh:
    case quote::MarketType::sz:
      return hs;
    case quote::MarketType::us:
      return us;
    default:
      return false;
  }
}

QColor KlineSlideBar::color(const theme::AppTheme& theme, double value) {
  const theme::CustomColor& c = theme.color();
  if (value == 0) return c.flat;
  const bool up = value > 0;  // NaN counts as down
  return theme.raiseFall(up ? c.fall : c.raise, up ? c.raise : c.fall);
}

QWidget* makeQuoteStrip(const QString& symbol, core::AssetTargetType targetType) {
  return new KlineSlideBar(symbol, targetType);
}

}  // namespace qorvi::kline
