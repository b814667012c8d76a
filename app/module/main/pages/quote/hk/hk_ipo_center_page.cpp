#include "app/module/main/pages/quote/hk/hk_ipo_center_page.h"

#include "app/config/statistic/quote_events.h"
#include "app/module/main/pages/quote/hk/quote_hk_index_view_model.h"
#include "app/module/utils/ipo/ipo_window.h"
#include "app/providers/l10n/l10n.h"
#include "app/widgets/panel/title_panel.h"
#include "app_theme/app_theme.h"
#include "app_theme/fonts.h"
#include "app_theme/quote_hk_style.h"
#include "app_theme/svg_icon.h"
#include "async/spawn.h"
#include "state/provider_scope.h"

#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace qorvi::module::main {

namespace {

const QString kIpoIcon = QStringLiteral("assets/images/quote_hk_ipo.svg");

const theme::HKIpoCenterStyle& ipoCenterStyle() {
  static const theme::HKIpoCenterStyle s;
  return s;
}

QFont ipoRowFont(const QWidget* w, qreal pixelSize, bool bold) {
  QFont font = theme::pcThemedFont(theme::TextStyle{.pixelSize = static_cast<int>(pixelSize)}).font(w->font());
  font.setBold(bold);
  return font;
}

}  // namespace

HKIpoCountsRow::HKIpoCountsRow(HKIpoCenterViewModel& model, QWidget* parent) : QWidget(parent), _model(model) {
  setObjectName(QStringLiteral("hkIpoCounts"));
  setMouseTracking(true);
  theme::AppTheme::repaintOnChange(this);
}

QRectF HKIpoCountsRow::iconRect() const {
  const theme::HKIpoCenterStyle& s = ipoCenterStyle();
  return {static_cast<qreal>(s.iconLeading), (height() - s.iconSize) / 2, s.iconSize, s.iconSize};
}

QRectF HKIpoCountsRow::partRect(HKIpoPart part) const {
  const qreal left = iconRect().right() + ipoCenterStyle().iconLeading;
  const qreal width = std::max<qreal>(0, this->width() - left) / kHKIpoParts.size();
  return {left + width * static_cast<int>(part), 0, width, static_cast<qreal>(height())};
}

std::optional<HKIpoPart> HKIpoCountsRow::partAt(QPointF point) const {
  for (HKIpoPart part : kHKIpoParts) {
    if (partRect(part).contains(point)) return part;
  }
  return std::nullopt;
}

QString HKIpoCountsRow::countText(HKIpoPart part) const { return hkIpoCountText(_model.count(part)); }

QString HKIpoCountsRow::labelText(HKIpoPart part) const {
  const l10n::L10n texts = l10n::L10n::of(this);
  switch (part) {
    case HKIpoPart::subscribable:
      return texts.marketTab_stock_subscribe_enable();
    case HKIpoPart::awaitingListing:
      return texts.marketTab_stock_publish_ballot();
    case HKIpoPart::listingToday:
      return texts.marketTab_stock_market();
  }
  return {};
}

void HKIpoCountsRow::paintEvent(QPaintEvent*) {
  const theme::HKIpoCenterStyle& s = ipoCenterStyle();
  const auto& palette = theme::AppTheme::of(this).color();
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  theme::paintTintedSvg(p, iconRect(), theme::assetFile(kIpoIcon), palette.primary);
  const QFont label = ipoRowFont(this, s.labelPx, false);
  const QFont count = ipoRowFont(this, s.countPx, true);
  const qreal labelHeight = QFontMetricsF(label).height();
  const qreal countHeight = QFontMetricsF(count).height();
  const qreal top = (height() - labelHeight - s.labelCountGap - countHeight) / 2;
  for (HKIpoPart part : kHKIpoParts) {
    const QRectF box = partRect(part);
    if (part != kHKIpoParts.front()) {
      p.fillRect(QRectF(box.left(), (height() - s.separatorHeight) / 2, s.separatorWidth, s.separatorHeight),
                 palette.primaryDivider);
    }
    p.setFont(label);
    p.setPen(palette.secondaryText);
    p.drawText(QRectF(box.left(), top, box.width(), labelHeight), Qt::AlignCenter | Qt::TextSingleLine, labelText(part));
    p.setFont(count);
    p.setPen(palette.primaryText);
    p.drawText(QRectF(box.left(), top + labelHeight + s.labelCountGap, box.width(), countHeight),
               Qt::AlignCenter | Qt::TextSingleLine, countText(part));
  }
}

void HKIpoCountsRow::mouseMoveEvent(QMouseEvent* event) {
  setCursor(partAt(event->position()) ? Qt::PointingHandCursor : Qt::ArrowCursor);
  QWidget::mouseMoveEvent(event);
}

void HKIpoCountsRow::mousePressEvent(QMouseEvent* event) {
  _pressed = event->button() == Qt::LeftButton ? partAt(event->position()) : std::nullopt;
  event->accept();
}

void HKIpoCountsRow::mouseReleaseEvent(QMouseEvent* event) {
  const std::optional<HKIpoPart> pressed = std::exchange(_pressed, std::nullopt);
  if (event->button() == Qt::LeftButton && pressed && partAt(event->position()) == pressed) {
    HKIpoCenterPage::openPart(*pressed);
  }
  event->accept();
}

HKIpoCenterPage::HKIpoCenterPage(HKIpoCenterViewModel& model, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("hkIpoCenterPage"));
  _counts = new HKIpoCountsRow(model);
  // Both texts are fixed: the block reads the same in every locale.
  _panel = new ui::TitlePanel({.title = QStringLiteral("新股中心"),
                               .trailingText = QStringLiteral("查看全部"),
                               .body = _counts,
                               .showRefresh = true,
                               .refreshOnHover = true,
                               .onRefresh = [m = &model]() -> QCoro::Task<void> { return m->refresh(); },
                               .onTrailing = [this] { showAll(this); }},
                              this);
  _panel->setObjectName(QStringLiteral("hkIpoCenterPanel"));
  auto* fill = new QVBoxLayout(this);
  fill->setContentsMargins(0, 0, 0, 0);
  fill->addWidget(_panel);
}

void HKIpoCenterPage::openPart(HKIpoPart part) {
  async::spawn(IPOWindow::showCenter(true, hkIpoPartTab(part)));
  (void)config::statistic::QuoteEvents::clickHKIpoType(hkIpoPartEvent(part)).report();
}

void HKIpoCenterPage::showAll(const QWidget* context) {
  if (auto* tab = state::maybeRead<QuoteHKIndexViewModel>(context)) tab->setTabSelectTab(core::QuoteHKCategory::ipo);
  (void)config::statistic::QuoteEvents::clickShowAll(QStringLiteral("港股新股中心")).report();
}

}  // namespace qorvi::module::main
