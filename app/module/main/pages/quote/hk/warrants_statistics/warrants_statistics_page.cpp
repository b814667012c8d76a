#include "app/module/main/pages/quote/hk/warrants_statistics/warrants_statistics_page.h"

#include "app/core/utils/formatter/date_formatter.h"
#include "app/core/utils/formatter/number_formatter.h"
#include "app/module/main/pages/quote/hk/quote_hk_index_view_model.h"
#include "app/module/main/pages/quote/hk/warrants_statistics/hk_warrants_about_rank_page.h"
#include "app/module/main/pages/quote/hk/warrants_statistics/hk_warrants_rank_page.h"
#include "app/module/main/pages/quote/hk/warrants_statistics/warrants_statistics_view_model.h"
#include "app/providers/l10n/l10n.h"
#include "app/providers/permission/permission_manager.h"
#include "app/providers/refresh/refresh_manager.h"
#include "app/widgets/panel/title_panel.h"
#include "app/widgets/ratio_dial/ratio_panel_widget.h"
#include "app/widgets/refresh/refresh_container.h"
#include "app_core/view_model/view_model_builder.h"
#include "app_theme/app_theme.h"
#include "async/spawn.h"
#include "state/provider_scope.h"
#include "state/watch.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimeZone>
#include <QVBoxLayout>

namespace qorvi::module::main {

using core::WarrantStatisticsType;
using l10n::L10n;
using l10n::Msg;
using Place = WarrantsStatisticsPlacement;

namespace {

QFont fontOf(int size, int weight = 400) {
  QFont f;
  f.setPixelSize(size);
  f.setWeight(QFont::Weight(weight));
  return f;
}

QString amountText(std::optional<double> v) {
  return core::formatNum(v.value_or(0), {.fractionDigits = 2, .largeShort = true});
}

QString shareText(double v) { return core::formatNum(v, {.fractionDigits = 1}) + u'%'; }

const WarrantsStatisticsViewModel::Statistics& groupOf(const WarrantsStatisticsViewModel& m, WarrantStatisticsType t) {
  return m.statistics(t);
}

void drawIn(QPainter& p, const QRectF& r, Qt::Alignment align, const QString& text, const QFont& font, const QColor& c) {
  p.setFont(font);
  p.setPen(c);
  p.drawText(r, int(align), text);
}

}  // namespace

// ---- layout

QSize Place::canvasSize(QSize available) {
  return {std::max(kMinWidth, available.width()), std::max(kMinHeight, available.height())};
}

Place Place::of(QSize canvas) {
  const int inner = canvas.height() - 2 * kMargin;
  const int shared = std::max(0, inner - kMargin);
  const int aHeight = int(std::lround(shared * 276.0 / (276 + 344)));
  Place out;
  out.a = QRect(kMargin, kMargin, kColumnA, aHeight);
  out.b = QRect(kMargin, kMargin + aHeight + kMargin, kColumnA, shared - aHeight);
  const int cx = kMargin + kColumnA + kMargin;
  out.c = QRect(cx, kMargin, kColumnC, inner);
  const int dx = cx + kColumnC + kMargin;
  out.d = QRect(dx, kMargin, std::max(0, canvas.width() - kMargin - dx), inner);
  return out;
}

// ---- panel A

HKWarrantsStatisticsPage::HKWarrantsStatisticsPage(WarrantsStatisticsViewModel& model, QWidget* parent)
    : QWidget(parent), _model(model) {
  setObjectName(QStringLiteral("hkWarrantsStatistics"));
  _gauge = new ui::RadioPanelWidget(0, this);
  _gauge->setFixedSize(304, 150);
  state::watchNotifier(this, &_model, [this](state::ChangeNotifier&) { sync(); });
  theme::AppTheme::repaintOnChange(this);
  sync();
}

void HKWarrantsStatisticsPage::sync() {
  const auto& all = _model.statisticsAll();
  const double ratio = all && all->amountPercent ? *all->amountPercent / 100 : 0;
  if (_gauge->value() != ratio) _gauge->setValue(ratio);
  update();
}

QString HKWarrantsStatisticsPage::updateText() const {
  const auto& all = _model.statisticsAll();
  if (!all || !all->time) return {};
  std::optional<QDateTime> at = core::DateFormatter::fullDateTime().tryParse(*all->time);
  // A time with its zone ("2026-03-17T14:05:09.000+08:00") reads as Hong Kong's wall time.
  if (!at) {
    const QDateTime stamped = QDateTime::fromString(*all->time, Qt::ISODateWithMs);
    if (stamped.isValid() && stamped.timeSpec() != Qt::LocalTime) {
      const QDateTime local = stamped.toTimeZone(QTimeZone("Asia/Hong_Kong"));
      at = QDateTime(local.date(), local.time());
    }
  }
  return L10n::text(Msg::main_market_update) + QStringLiteral("：") + core::DateFormatter::dateTime().format(at);
}

QString HKWarrantsStatisticsPage::warrantAmountText() const {
  const auto& all = _model.statisticsAll();
  return amountText(all ? all->warrantAmount : std::nullopt);
}

QString HKWarrantsStatisticsPage::marketAmountText() const {
  const auto& all = _model.statisticsAll();
  return amountText(all ? all->marketAmount : std::nullopt);
}

void HKWarrantsStatisticsPage::resizeEvent(QResizeEvent* event) {
  _gauge->move((width() - _gauge->width()) / 2, 16 + 16);
  QWidget::resizeEvent(event);
}

void HKWarrantsStatisticsPage::paintEvent(QPaintEvent*) {
  const auto& c = theme::AppTheme::of(this).color();
  QPainter p(this);
  drawIn(p, QRectF(16, 16, width() - 32, 14), Qt::AlignLeft | Qt::AlignVCenter, updateText(), fontOf(11), c.secondaryText);
  const qreal top = _gauge->geometry().bottom() + 1 + 23;
  const qreal half = width() / 2.0;
  const struct {
    Msg label;
    QString value;
  } columns[2] = {{Msg::main_market_turnover_lunzhen, warrantAmountText()}, {Msg::main_market_turnover_market, marketAmountText()}};
  for (int i = 0; i < 2; ++i) {
    const QRectF cell(i * half, top, half, 20);
    drawIn(p, cell, Qt::AlignCenter, L10n::text(columns[i].label), fontOf(13), c.secondaryText);
    drawIn(p, cell.translated(0, 24), Qt::AlignCenter, columns[i].value, fontOf(16, 500), c.primaryText);
  }
}

// ---- panel B

HKWarrantsDistributePage::HKWarrantsDistributePage(WarrantsStatisticsViewModel& model, QWidget* parent)
    : QWidget(parent), _model(model) {
  setObjectName(QStringLiteral("hkWarrantsDistribute"));
  state::watchNotifier(this, &_model, [this](state::ChangeNotifier&) { update(); });
  theme::AppTheme::repaintOnChange(this);
}

QString HKWarrantsDistributePage::longText() const { return shareText(_model.longShare()); }
QString HKWarrantsDistributePage::shortText() const { return shareText(_model.shortShare()); }

QString HKWarrantsDistributePage::barPicture() const {
  const theme::AppTheme& t = theme::AppTheme::of(this);
  const QString name = t.raiseFall(QStringLiteral("lzhd.png"), QStringLiteral("hzld.png"));
  return QStringLiteral(":/") + t.assets(QStringLiteral("assets/images/[theme]/") + name);
}

void HKWarrantsDistributePage::paintEvent(QPaintEvent*) {
  const theme::AppTheme& theme = theme::AppTheme::of(this);
  const auto& c = theme.color();
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF inner = QRectF(rect()).adjusted(16, 16, -16, -16);
  const QFont note = fontOf(12);
  const QString noteText = L10n::text(Msg::main_market_info_of_good_and_bad_stock);
  const QRectF noteRect = QFontMetricsF(note).boundingRect(inner, Qt::TextWordWrap | Qt::AlignLeft, noteText);
  p.setFont(note);
  p.setPen(c.secondaryText);
  p.drawText(inner, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, noteText);

  // The long/short bar: the picture at the panel's width, two equal halves over it.
  const QRectF bar(inner.left(), noteRect.bottom() + 20, inner.width(), 40);
  const QPixmap picture(barPicture());
  if (!picture.isNull()) p.drawPixmap(bar, picture, QRectF(picture.rect()));
  const QColor rise = c.raiseFall(1), fall = c.raiseFall(-1);
  const auto half = [&](const QRectF& r, const QString& share, Msg label, const QColor& colour) {
    const QFont big = fontOf(18, 500), small = fontOf(14);
    const qreal w = QFontMetricsF(big).horizontalAdvance(share) + 4 + QFontMetricsF(small).horizontalAdvance(L10n::text(label));
    const qreal x = r.center().x() - w / 2;
    drawIn(p, QRectF(x, r.top(), w, r.height()), Qt::AlignLeft | Qt::AlignVCenter, share, big, colour);
    drawIn(p, QRectF(x + QFontMetricsF(big).horizontalAdvance(share) + 4, r.top(), w, r.height()),
           Qt::AlignLeft | Qt::AlignVCenter, L10n::text(label), small, colour);
  };
  half(QRectF(bar.left(), bar.top(), bar.width() / 2, bar.height()), longText(), Msg::main_market_stock_good, rise);
  half(QRectF(bar.center().x(), bar.top(), bar.width() / 2, bar.height()), shortText(), Msg::main_market_stock_bad, fall);

  // The four kind cards, two a row, 8 apart.
  struct Card {
    WarrantStatisticsType type;
    Msg name;
    bool rising;
  };
  const Card cards[4] = {{WarrantStatisticsType::DC, Msg::main_market_subscription_card, true},
                         {WarrantStatisticsType::DP, Msg::main_market_put_warrants, false},
                         {WarrantStatisticsType::BU, Msg::main_market_cattle_card, true},
                         {WarrantStatisticsType::BE, Msg::main_market_bear_card, false}};
  const qreal cardWidth = (inner.width() - 8) / 2;
  const qreal cardsTop = bar.bottom() + 20;
  for (int i = 0; i < 4; ++i) {
    const QRectF card(inner.left() + (i % 2) * (cardWidth + 8), cardsTop + (i / 2) * (90 + 8), cardWidth, 90);
    QColor kind = cards[i].rising ? rise : fall;
    QPainterPath clip;
    clip.addRoundedRect(card, 4, 4);
    p.save();
    p.setClipPath(clip);
    kind.setAlphaF(0.08f);
    p.fillRect(QRectF(card.left(), card.top(), card.width(), 25), kind);
    kind.setAlphaF(0.15f);
    p.fillRect(QRectF(card.left(), card.top() + 25, card.width(), 65), kind);
    p.restore();
    drawIn(p, QRectF(card.left(), card.top(), card.width(), 25), Qt::AlignCenter, L10n::text(cards[i].name), fontOf(12),
           c.primaryText);
    const auto& s = groupOf(_model, cards[i].type);
    const QString values[2] = {amountText(s ? s->warrantAmount : std::nullopt),
                               shareText(s && s->amountPercent ? *s->amountPercent : 0)};
    const Msg labels[2] = {Msg::marketTab_volume_of_transaction, Msg::marketTab_accounted_for_market_transaction};
    for (int k = 0; k < 2; ++k) {
      const QRectF column(card.left() + k * card.width() / 2, card.top() + 25 + 12, card.width() / 2, 18);
      drawIn(p, column, Qt::AlignCenter, L10n::text(labels[k]), fontOf(12), c.secondaryText);
      // The value shrinks from 14 to 12 px to fit its column.
      int size = 14;
      while (size > 12 && QFontMetricsF(fontOf(size, 500)).horizontalAdvance(values[k]) > column.width() - 8) --size;
      drawIn(p, column.translated(0, 22), Qt::AlignCenter, values[k], fontOf(size, 500), c.primaryText);
    }
  }
}

// ---- the page

WarrantsStatisticsPage::WarrantsStatisticsPage(WarrantsStatisticsViewModel& model, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("warrantsStatisticsPage"));
  _scroll = new QScrollArea(this);
  _scroll->setFrameShape(QFrame::NoFrame);
  _scroll->setWidgetResizable(false);
  _scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  _canvas = new QWidget;
  _canvas->setObjectName(QStringLiteral("warrantsStatisticsCanvas"));
  _statistics = new HKWarrantsStatisticsPage(model);
  _distribution = new HKWarrantsDistributePage(model);
  _rank = new HKWarrantsRank;
  _about = new HKWarrantsAboutRankContainer;
  const auto modelRefresh = [m = QPointer<WarrantsStatisticsViewModel>(&model)]() -> QCoro::Task<void> {
    if (m) co_await m->refresh();
  };
  _panels[0] = new ui::TitlePanel({.title = L10n::text(Msg::main_market_per_lunzhen_of_market),
                                   .body = _statistics,
                                   .showRefresh = true,
                                   .refreshOnHover = true,
                                   .onRefresh = modelRefresh},
                                  _canvas);
  _panels[1] = new ui::TitlePanel({.title = L10n::text(Msg::main_market_species_distribution),
                                   .body = _distribution,
                                   .showRefresh = true,
                                   .refreshOnHover = true,
                                   .onRefresh = modelRefresh},
                                  _canvas);
  _panels[2] = new ui::TitlePanel({.title = QStringLiteral("成交活跃股"),
                                   .body = _rank,
                                   .showRefresh = true,
                                   .refreshOnHover = true,
                                   .onRefresh = []() -> QCoro::Task<void> {
                                     co_await providers::RefreshManager::shared().refreshByGroup(QStringLiteral("hk_warrants_rank"));
                                   }},
                                  _canvas);
  _panels[3] = new ui::TitlePanel(
      {.title = L10n::text(Msg::quotes_module_title_SingleWarrants),
       .trailingText = L10n::text(Msg::quotes_module_title_warrantsSelection),
       .body = _about,
       .showRefresh = true,
       .refreshOnHover = true,
       .onRefresh = []() -> QCoro::Task<void> {
         co_await providers::RefreshManager::shared().refreshByGroup(QStringLiteral("hk_warrants_rank_about"));
       },
       .onTrailing =
           [this] {
             if (auto* tab = state::maybeRead<QuoteHKIndexViewModel>(this)) {
               tab->setTabSelectTab(core::QuoteHKCategory::warrantsCenter);
             }
           }},
      _canvas);
  const char* names[4] = {"warrantsPanelA", "warrantsPanelB", "warrantsPanelC", "warrantsPanelD"};
  for (int i = 0; i < 4; ++i) _panels[i]->setObjectName(QString::fromLatin1(names[i]));
  _scroll->setWidget(_canvas);
  // A window-wide repaint does not reach into the scroll area: the canvas
  // (with the panels on it) repaints itself.
  theme::AppTheme::watch(_canvas, [c = _canvas](theme::AppTheme&) { c->update(); });
  _scroll->viewport()->installEventFilter(this);
  auto* fill = new QVBoxLayout(this);
  fill->setContentsMargins(0, 0, 0, 0);
  fill->addWidget(_scroll);
}

void WarrantsStatisticsPage::place() {
  const QSize canvas = Place::canvasSize(_scroll->viewport()->size());
  _canvas->resize(canvas);
  const Place at = Place::of(canvas);
  _panels[0]->setGeometry(at.a);
  _panels[1]->setGeometry(at.b);
  _panels[2]->setGeometry(at.c);
  _panels[3]->setGeometry(at.d);
}

void WarrantsStatisticsPage::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  place();
}

bool WarrantsStatisticsPage::eventFilter(QObject* watched, QEvent* event) {
  // The vertical bar shows only while the pointer is over the page.
  if (watched == _scroll->viewport()) {
    if (event->type() == QEvent::Enter) _scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    if (event->type() == QEvent::Leave) _scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    if (event->type() == QEvent::Resize) place();
  }
  return QWidget::eventFilter(watched, event);
}

// ---- the sub-tab

WarrantsStatisticsContainer::WarrantsStatisticsContainer(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("warrantsStatisticsContainer"));
  auto* builder = new view_model::ViewModelBuilder<WarrantsStatisticsViewModel>(
      {.create = [] { return std::make_shared<WarrantsStatisticsViewModel>(); },
       .builder = [page = QPointer<WarrantsStatisticsPage>()](QWidget&, WarrantsStatisticsViewModel& m) mutable -> QWidget* {
         if (!page) page = new WarrantsStatisticsPage(m);
         return page.data();
       },
       .onModelReady =
           [](QWidget&, WarrantsStatisticsViewModel&) {
             async::spawn(providers::PermissionManager::shared().statisticBMP(core::MarketType::hk));
           },
       .reactive = false},
      this);
  _model = &builder->model();
  auto* refresh = new ui::RefreshContainer(
      builder,
      [m = QPointer<WarrantsStatisticsViewModel>(_model)]() -> QCoro::Task<void> {
        if (m) co_await m->refresh();
      },
      QStringLiteral("quote/hk"), this);
  auto* fill = new QVBoxLayout(this);
  fill->setContentsMargins(0, 0, 0, 0);
  fill->addWidget(refresh);
}

WarrantsStatisticsPage* WarrantsStatisticsContainer::page() const { return findChild<WarrantsStatisticsPage*>(); }

}  // namespace qorvi::module::main
