#include "app/module/utils/news/research_view.h"

#include "app/config/deployment_settings.h"
#include "app/providers/l10n/l10n.h"
#include "app/widgets/loading/qorv_loading.h"
#include "app_theme/app_theme.h"
#include "app_theme/news_item_style.h"
#include "app_theme/research_tile_style.h"
#include "async/spawn.h"

#include <QEvent>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QUrlQuery>

namespace qorvi::module::news {

namespace {

// The grid: centred, 700 wide below 30, four columns of 17:9 tiles.
constexpr qreal kTop = 30;
constexpr qreal kGridWidth = 700;
constexpr qreal kPadding = 12;
constexpr qreal kSpacing = 20;
constexpr int kColumns = 4;
constexpr qreal kRatio = 17.0 / 9.0;
constexpr qreal kTitleLeft = 19;
constexpr qreal kTitleTop = 18;
constexpr qreal kTitleRight = 18;
constexpr int kTitleLarge = 17;
constexpr int kTitleSmall = 14;

const theme::ResearchTileTone& toneOf(RNDType type, bool dark) {
  return theme::researchTileStyle().tone(std::size_t(utils::enumIndex(type)), !dark);
}

bool isDark(const QWidget* context) { return !theme::AppTheme::of(context).isLight(); }

}  // namespace

QString RNDTypeExtension::title(RNDType type, const QWidget* context) {
  const l10n::L10n& l = l10n::L10n::of(context);
  switch (type) {
    case RNDType::StockResearchReport: return l.r_d_list_item1();
    case RNDType::Macroeconomic: return l.r_d_list_item2();
    case RNDType::InvestmentStrategy: return l.r_d_list_item3();
    case RNDType::IndustryResearch: return l.r_d_list_item4();
    case RNDType::CompanyResearch: return l.r_d_list_item5();
    case RNDType::MorningExpress: return l.r_d_list_item6();
    case RNDType::AshareResearchReport: return l.r_d_list_item7();
  }
  return {};
}

QColor RNDTypeExtension::titleColor(RNDType type, bool dark) { return toneOf(type, dark).titleFg; }

QUrl RNDTypeExtension::url(RNDType type) {
  using DS = config::DeploymentSettings;
  if (type == RNDType::AshareResearchReport) {
    QUrl site(QStringLiteral("https://") + DS::shared().sharedHost(DS::SharedHost::researchGroupWebsite));
    site.setPath(QStringLiteral("/research"));
    return site;
  }
  QUrl page(QStringLiteral("https://") + DS::shared().sharedHost(DS::SharedHost::researchWebsite));
  page.setPath(QStringLiteral("/Research/HK-Research"));
  QUrlQuery query;
  query.addQueryItem(QStringLiteral("catg"), QString::number(utils::enumIndex(type) + 1));
  page.setQuery(query);
  return page;
}

ResearchView::ResearchView(Options options, QWidget* parent)
    : QWidget(parent),
      _options(std::move(options)),
      _cellThrottle(core::Throttle::kTapInterval, _options.clock ? *_options.clock : clock::defaultClock()) {
  setObjectName(QStringLiteral("researchView"));
  setMouseTracking(true);
  theme::AppTheme::repaintOnChange(this);
}

const std::vector<RNDType>& ResearchView::tiles() {
  static const std::vector<RNDType> all = {RNDType::StockResearchReport, RNDType::Macroeconomic,
                                           RNDType::InvestmentStrategy,  RNDType::IndustryResearch,
                                           RNDType::CompanyResearch,     RNDType::MorningExpress,
                                           RNDType::AshareResearchReport};
  return all;
}

QRectF ResearchView::tileRect(int index) const {
  const qreal gridWidth = std::min<qreal>(kGridWidth, width());
  const qreal left = (width() - gridWidth) / 2 + kPadding;
  const qreal tileWidth = (gridWidth - 2 * kPadding - (kColumns - 1) * kSpacing) / kColumns;
  const qreal tileHeight = tileWidth / kRatio;
  const int row = index / kColumns;
  const int column = index % kColumns;
  return {left + column * (tileWidth + kSpacing), kTop + kPadding + row * (tileHeight + kSpacing), tileWidth,
          tileHeight};
}

int ResearchView::tileAt(QPointF pos) const {
  for (int i = 0; i < int(tiles().size()); ++i) {
    if (tileRect(i).contains(pos)) return i;
  }
  return -1;
}

int ResearchView::titlePixelSize(int index) const {
  QFont f = font();
  f.setPixelSize(kTitleLarge);
  f.setWeight(QFont::Medium);
  const qreal room = tileRect(index).width() - kTitleLeft - kTitleRight;
  const QString title = RNDTypeExtension::title(tiles()[std::size_t(index)], this);
  return QFontMetricsF(f).horizontalAdvance(title) <= room ? kTitleLarge : kTitleSmall;
}

void ResearchView::tapTile(int index) {
  if (index < 0 || index >= int(tiles().size())) return;
  if (!_cellThrottle.tryAcquire()) return;
  QPointer<ResearchView> self(this);
  const QUrl url = RNDTypeExtension::url(tiles()[std::size_t(index)]);
  async::spawn([self, url]() -> QCoro::Task<> {
    if (self) co_await self->_launchURL(url);
  });
}

QCoro::Task<void> ResearchView::_launchURL(QUrl url) {
  // Copies: the view may go while the system answers.
  const UrlOpener canLaunch = _options.canLaunch ? _options.canLaunch : UrlOpener(&canLaunchUrl);
  const UrlOpener launch = _options.launch ? _options.launch : UrlOpener(&launchUrl);
  const QString failed = l10n::L10n::of(this).tradeTab_cannot_load_link();
  if (co_await canLaunch(url)) {
    (void)co_await launch(url);
    co_return;
  }
  ui::QORVLoading::showError(failed + QStringLiteral("：") + url.toString());
}

void ResearchView::mouseMoveEvent(QMouseEvent* event) {
  setCursor(tileAt(event->position()) >= 0 ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void ResearchView::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) tapTile(tileAt(event->position()));
}

void ResearchView::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) update();
  QWidget::changeEvent(event);
}

void ResearchView::paintTile(QPainter& painter, int index, const QRectF& box) const {
  const RNDType type = tiles()[std::size_t(index)];
  const bool dark = isDark(this);
  const theme::ResearchTileTone& tone = toneOf(type, dark);
  QPainterPath shape;
  shape.addRoundedRect(box, 6, 6);
  QLinearGradient fill(box.topLeft(), box.bottomRight());
  fill.setColorAt(0, tone.fillFrom);
  fill.setColorAt(1, tone.fillTo);
  painter.fillPath(shape, fill);
  // The tile's emblem at the lower right: bars and a trend line in the title's colour, faint.
  painter.save();
  painter.setClipPath(shape);
  QColor mark = RNDTypeExtension::titleColor(type, dark);
  mark.setAlphaF(0.18);
  const qreal unit = box.height() / 9;
  for (int b = 0; b < 4; ++b) {
    const qreal h = unit * (1.5 + ((b * 3 + index) % 4));
    painter.fillRect(QRectF(box.right() - unit * (8 - 1.7 * b), box.bottom() - unit - h, unit * 1.1, h), mark);
  }
  QPen pen(mark, unit * 0.45);
  pen.setCapStyle(Qt::RoundCap);
  painter.setPen(pen);
  QPainterPath trend;
  trend.moveTo(box.right() - unit * 8.5, box.bottom() - unit * 4.5);
  trend.lineTo(box.right() - unit * 5.5, box.bottom() - unit * 6);
  trend.lineTo(box.right() - unit * 3.5, box.bottom() - unit * 5);
  trend.lineTo(box.right() - unit * 1, box.bottom() - unit * 7.5);
  painter.drawPath(trend);
  painter.restore();

  QFont f = font();
  f.setPixelSize(titlePixelSize(index));
  f.setWeight(QFont::Medium);
  painter.setFont(f);
  painter.setPen(RNDTypeExtension::titleColor(type, dark));
  const QRectF titleBox(box.left() + kTitleLeft, box.top() + kTitleTop, box.width() - kTitleLeft - kTitleRight,
                        QFontMetricsF(f).height());
  painter.drawText(titleBox, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                   QFontMetricsF(f).elidedText(RNDTypeExtension::title(type, this), Qt::ElideRight, titleBox.width()));
}

void ResearchView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.fillRect(rect(), theme::newsItemStyle(this).pageBg);
  for (int i = 0; i < int(tiles().size()); ++i) paintTile(painter, i, tileRect(i));
}

}  // namespace qorvi::module::news
