#include "app/module/quotes/pages/self_select/index/center_top_bar.h"

#include "app/config/statistic/self_select_tab_event.h"
#include "app/core/utils/symbol_utils.h"
#include "app/module/quotes/pages/self_select/index/self_select_view_model.h"
#include "app/module/utils/current_stock/current_stock_manager.h"
#include "app/module/utils/quotes/build_context_extension.h"
#include "app/module/utils/quotes/quote_model_ext.h"
#include "app/quote/cache/cache_manager.h"
#include "app/quote/fund/fund_service.h"
#include "app/quote/grey_market/grey_market_quote_provider.h"
#include "app/quote/utils/quote_helper.h"
#include "app/widgets/controls/fold_icon.h"
#include "app/widgets/controls/redirodoro_glyph.h"
#include "app/widgets/mouse/mouse_tap_cursor_container.h"
#include "app/widgets/quote/batch_asset_subscribe.h"
#include "app_theme/app_theme.h"
#include "app_theme/self_select_column_style.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>
#include <QSvgRenderer>

namespace qorvi::module::quotes {

using TopBarStyle = theme::CenterTopBarStyle;

namespace {

// The full-screen picture, 15 high.
class FullscreenFace final : public QWidget {
public:
  explicit FullscreenFace(const QString* picture) : _picture(picture) {
    setFixedSize(TopBarStyle::kPictureHeight, TopBarStyle::kPictureHeight);
  }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    QSvgRenderer(*_picture).render(&p, QRectF(rect()));
  }

private:
  const QString* _picture;
};

QFont barFont(int px) {
  QFont font;
  font.setPixelSize(px);
  font.setWeight(QFont::Medium);
  return font;
}

}  // namespace

CenterTopBar::CenterTopBar(SelfSelectViewModel& model, QWidget* parent) : QWidget(parent), _model(model) {
  setObjectName(QStringLiteral("centerTopBar"));
  setFixedHeight(TopBarStyle::kHeight);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  _picture = _model.isFullscreen() ? kExitFullscreenPicture : kFullscreenPicture;
  QPointer<SelfSelectViewModel> vm(&_model);
  _leftFold = new ui::FoldIcon(
      core::FoldDirection::left,
      [vm] {
        if (!vm) return;
        vm->toggleLeft();
        (void)config::statistic::SelfSelectTabEvent::clickLeftFold().report();
      },
      _model.showLeftSide(), this);
  _rightFold = new ui::FoldIcon(
      core::FoldDirection::right,
      [vm] {
        if (!vm) return;
        vm->toggleRight();
        (void)config::statistic::SelfSelectTabEvent::clickRightFold().report();
      },
      _model.showRightSide(), this);
  // The container throttles taps to one per 300 ms.
  _fullscreen = new ui::MouseTapCursorContainer(new FullscreenFace(&_picture), {.onTap = [vm] {
                                                  if (vm) vm->onFullscreen();
                                                }},
                                                this);
  _fullscreen->setObjectName(QStringLiteral("centerTopBarFullscreen"));
  connect(&_model, &state::ChangeNotifier::changed, this, [this] {
    _leftFold->setExpanded(_model.showLeftSide());
    _rightFold->setExpanded(_model.showRightSide());
    const QString picture = _model.isFullscreen() ? kExitFullscreenPicture : kFullscreenPicture;
    if (picture != _picture) {
      _picture = picture;
      _fullscreen->update();
      if (QWidget* face = _fullscreen->findChild<QWidget*>()) face->update();
    }
  });
  _frame = new QTimer(this);
  _frame->setSingleShot(true);
  _frame->setInterval(kFrameMs);
  connect(_frame, &QTimer::timeout, this, &CenterTopBar::applyQuote);
  CurrentStockManager& current = CurrentStockManager::instance();
  _currentWatch = state::watchNotifier(this, &current, [this](state::ChangeNotifier&) { follow(); });
  // Today's grey list may arrive after the bar: the branch follows it.
  connect(&quote::GreyMarketQuoteProvider::shared(), &state::ChangeNotifier::changed, this, [this] { follow(); });
  // The embedded detail announces a freshly loaded quote.
  _loaded = current.detailLoadedStream().stream().listen([this](const QString&) { refreshQuote(); });
  theme::AppTheme::watch(this, [this](theme::AppTheme&) {
    _painted.clear();
    update();
  });
  follow();
}

CenterTopBar::~CenterTopBar() = default;

std::vector<quote::MessageReqCmd> CenterTopBar::commands(quote::AssetTargetType kind) {
  return quote::quoteSubscribeCommands(kind);
}

QWidget* CenterTopBar::fullscreenButton() const { return _fullscreen; }

void CenterTopBar::follow() {
  const CurrentStockManager& current = CurrentStockManager::instance();
  const bool grey = current.isInGreyList();
  if (current.symbol() == _symbol && grey == _grey && (_subscribe || _grey || _fund)) return;
  _symbol = current.symbol();
  _fund = !_symbol.isEmpty() && !core::SymbolUtils::isStock(_symbol);
  _grey = !_fund && grey;
  followModel();
  applyQuote();
}

void CenterTopBar::followModel() {
  delete _subscribe.data();
  _changes.cancel();
  disconnect(_greyWatch);
  disconnect(_fundWatch);
  _quote.reset();
  if (_symbol.isEmpty()) return;
  if (_fund) {
    const quote::FundModels funds = quote::FundService::shared().getFundMode({_symbol});
    if (!funds.empty() && funds.front()) _fundWatch = connect(funds.front().get(), &quote::FundModel::changed, this, [this] { refreshQuote(); });
    return;
  }
  if (_grey) {
    // The grey quote written into the cached one; no pushes.
    _greyWatch = connect(&quote::GreyMarketQuoteProvider::shared(), &state::ChangeNotifier::changed, this,
                         [this] { refreshQuote(); });
    return;
  }
  _quote = quote::CacheManager::shared().getQuoteModel(_symbol);
  ui::BatchAssetSubscribe::Params sub;
  sub.assets = QStringList{_symbol};
  sub.types = commands(quote::QuoteModelCValue::stockType(*_quote));
  sub.isSubscribed = false;
  QPointer<CenterTopBar> self(this);
  sub.onChanged = [self](const quote::Dispatcher&) {
    if (self) self->refreshQuote();
  };
  auto* holder = new QWidget;
  holder->setFixedSize(0, 0);
  _subscribe = new ui::BatchAssetSubscribe(holder, std::move(sub), this);
  _subscribe->setGeometry(0, 0, 0, 0);
  BuildContextExtension::applySubscribeFlag(this, _subscribe, _watchedFlag);
  _changes = quote::CacheManager::shared().changedSymbols().listen([this](const QString& changed) {
    if (changed.compare(_symbol, Qt::CaseInsensitive) == 0) refreshQuote();
  });
}

void CenterTopBar::adoptGreyQuote() {
  const quote::GreyMarketQuote grey = quote::GreyMarketQuoteProvider::shared().states().quote(_symbol);
  _quote = std::make_shared<quote::QuoteModel>(grey.getQuoteModel(_symbol));
}

void CenterTopBar::refreshQuote() {
  if (!_frame->isActive()) _frame->start();
}

void CenterTopBar::applyQuote() {
  if (_grey) {
    adoptGreyQuote();
  } else if (!_fund && !_symbol.isEmpty()) {
    _quote = quote::CacheManager::shared().getQuoteModel(_symbol);
  }
  const QString key = paintKey();
  if (key == _painted) return;
  _painted = key;
  update(textRect());
}

QString CenterTopBar::titleText() const {
  if (_fund) {
    const quote::FundModels funds = quote::FundService::shared().getFundMode({_symbol});
    return !funds.empty() && funds.front() ? funds.front()->displayName() : QString();
  }
  if (!_quote) return {};
  const QString name = QuoteModelExt::getDisplayName(*_quote, const_cast<CenterTopBar*>(this), false);
  return core::SymbolUtils::code(_symbol).toUpper() + u' ' + name;
}

QStringList CenterTopBar::figures() const {
  if (_fund || !_quote) return {};
  return {QuoteModelFieldDisplay::priceStr(*_quote), QuoteModelFieldDisplay::changeStr(*_quote),
          QuoteModelFieldDisplay::changeRateStr(*_quote)};
}

QColor CenterTopBar::figureColor() const {
  if (!_quote) return theme::AppTheme::of(this).color().primaryText;
  return QuoteModelFieldDisplay::getThemeColor(*_quote, theme::AppTheme::of(this));
}

QString CenterTopBar::paintKey() const {
  return titleText() + u'|' + figures().join(u'|') + u'|' + figureColor().name(QColor::HexArgb);
}

bool CenterTopBar::event(QEvent* event) {
  const QEvent::Type type = event->type();
  if (_subscribe && (type == QEvent::ParentChange || type == QEvent::Show || type == QEvent::Hide)) {
    BuildContextExtension::applySubscribeFlag(this, _subscribe, _watchedFlag);
  }
  return QWidget::event(event);
}

void CenterTopBar::resizeEvent(QResizeEvent*) { place(); }

void CenterTopBar::place() {
  const int cell = TopBarStyle::kFoldCell;
  const QSize fold = _leftFold->sizeHint();
  _leftFold->setGeometry((cell - fold.width()) / 2, (height() - fold.height()) / 2, fold.width(), fold.height());
  _rightFold->setGeometry(width() - cell + (cell - fold.width()) / 2, (height() - fold.height()) / 2, fold.width(),
                          fold.height());
  const int px = TopBarStyle::kPictureHeight;
  _fullscreen->setGeometry(width() - cell - px, (height() - px) / 2, px, px);
}

QRect CenterTopBar::textRect() const {
  const int left = TopBarStyle::kFoldCell;
  const int right = width() - TopBarStyle::kFoldCell - TopBarStyle::kPictureHeight - TopBarStyle::kPictureGap;
  return {left, 0, std::max(0, right - left), height()};
}

void CenterTopBar::paintEvent(QPaintEvent*) {
  ++_repaints;
  const auto& palette = theme::AppTheme::of(this).color();
  QPainter p(this);
  p.fillRect(rect(), palette.contentBackground);
  p.fillRect(QRect(0, height() - 1, width(), 1), palette.primaryDivider);
  const QRect box = textRect();
  if (box.width() <= 0) return;
  const QFont font = barFont(TopBarStyle::kTextPx);
  const QFontMetricsF fm(font);
  p.setFont(font);
  const QStringList parts = figures();
  // The figures keep their width; the title takes what is left.
  qreal figuresWidth = 0;
  const bool hasChange = _quote && _quote->snapshot && _quote->snapshot->change.value_or(0) != 0;
  for (const QString& part : parts) figuresWidth += TopBarStyle::kFigureGap + fm.horizontalAdvance(part);
  if (hasChange) figuresWidth += TopBarStyle::kArrowPx;
  const qreal titleRoom = std::max<qreal>(0, box.width() - figuresWidth - (parts.isEmpty() ? 0 : TopBarStyle::kNameGap));
  const QString title = fm.elidedText(titleText(), Qt::ElideRight, titleRoom);
  p.setPen(palette.primaryText);
  const qreal titleWidth = fm.horizontalAdvance(title);
  p.drawText(QRectF(box.left(), 0, titleWidth + 1, height()), Qt::AlignLeft | Qt::AlignVCenter, title);
  if (parts.isEmpty()) return;
  const QColor color = figureColor();
  p.setPen(color);
  qreal x = box.left() + titleWidth + TopBarStyle::kNameGap;
  auto drawPart = [&](const QString& text) {
    x += TopBarStyle::kFigureGap;
    const qreal w = fm.horizontalAdvance(text);
    p.drawText(QRectF(x, 0, w + 1, height()), Qt::AlignLeft | Qt::AlignVCenter, text);
    x += w;
  };
  drawPart(parts.at(0));
  if (hasChange) {
    const bool up = _quote->snapshot->change.value_or(0) > 0;
    ui::paintRedirodoroGlyph(p, QRectF(x, (height() - TopBarStyle::kArrowPx) / 2.0, TopBarStyle::kArrowPx, TopBarStyle::kArrowPx),
                             up ? ui::redirodoro::riseUp : ui::redirodoro::fallDown, TopBarStyle::kArrowPx, color);
    x += TopBarStyle::kArrowPx;
  }
  drawPart(parts.at(1));
  drawPart(parts.at(2));
}

}  // namespace qorvi::module::quotes
