#include "app/module/ipo/pages/ipo_offering/bottom_next.h"

#include "app/module/ipo/pages/ipo_offering/offering_paint_p.h"

#include "animation/animation_controller.h"
#include "app/core/utils/formatter/number_formatter.h"
#include "app/module/ipo/view_model/ipo_offer_view_model.h"
#include "app/providers/l10n/l10n.h"
#include "app/providers/l10n/l10n_provider.h"
#include "app/widgets/button/qorv_button.h"
#include "app_theme/app_theme.h"
#include "app_theme/icon_glyph.h"
#include "app_theme/ipo_offering_style.h"
#include "frame/frame_clock.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTransform>
#include <cmath>

namespace qorvi::module::ipo {

namespace {

const QString kBarNone = QStringLiteral("--");
const QString kBarHkd = QStringLiteral(" HKD");
constexpr char32_t kBarArrowUp = 0xE6EC;
constexpr char32_t kBarArrowDown = 0xE6EB;

QString barMoney(const std::optional<double>& v) { return core::formatNum(v, {.fractionDigits = 2}) + kBarHkd; }
QString barMoney(const std::optional<Decimal>& v) {
  return (v ? core::formatNum(*v, {.fractionDigits = 2}) : kBarNone) + kBarHkd;
}
QString barCount(const std::optional<std::int64_t>& v) {
  return v ? core::formatNum(static_cast<double>(*v)) : kBarNone;
}

}  // namespace

BottomNext::BottomNext(IpoOfferViewModel& vm, std::function<void()> onNext, QWidget* parent)
    : QWidget(parent), _vm(vm), _onNext(std::move(onNext)) {
  const theme::IpoOfferingStyle s;
  _next = new ui::QORVButton(
      ui::QORVButton::Options{
          .text = l10n::L10n::of(this).moduleIpo_pagesIpoOffering_next_step(),
          .textColor = ui::ThemedColor::member(&theme::CustomColor::buttonText),
          // The primary colour while enabled, the palette's disabled colour otherwise.
          .backgroundColor = ui::ThemedColor::rule([this](const theme::AppTheme& t) {
            const theme::IpoOfferingStyle style = theme::IpoOfferingStyle::build(t.color());
            return _next && _next->options().enabled ? style.accent : style.disabled;
          }),
          .width = s.nextWidth,
          .height = s.nextHeight,
          .radius = s.nextHeight / 2,
          .onTap = [this] {
            if (_vm.canGoNext() && !_busy && _onNext) _onNext();
          },
          .enabled = false},
      this);
  _panel = std::make_unique<animation::AnimationController>(frame::FrameClock::of(this),
                                                            std::chrono::milliseconds(s.panelDurationMs));
  connect(_panel.get(), &animation::AnimationController::valueChanged, this, [this] {
    applyMask();
    update();
  });
  theme::AppTheme::repaintOnChange(this);
  l10n::L10nProvider::shared().listen(this, [this] {
    _next->setText(l10n::L10n::of(this).moduleIpo_pagesIpoOffering_next_step());
    rebuildRows();
    update();
  });
  _vm.listen(this, [this] { refresh(); });
  refresh();
}

BottomNext::~BottomNext() = default;

void BottomNext::refresh() {
  const QRect before = figuresRect();
  rebuildRows();
  _next->setButtonEnabled(_vm.canGoNext() && !_busy);
  // The panel's natural height follows the way (four or six value rows).
  applyMask();
  update(before.united(figuresRect()));
}

QRect BottomNext::figuresRect() const {
  return panelRect().united(barRect()).adjusted(0, -1, 0, 0).toAlignedRect();
}

void BottomNext::setNextBusy(bool busy) {
  _busy = busy;
  refresh();
}

void BottomNext::updateSize(bool animate) {
  _expanded = !_expanded;
  if (animate) {
    _expanded ? _panel->forward() : _panel->reverse();
  } else {
    _panel->setValue(_expanded ? 1.0 : 0.0);
  }
  applyMask();
  update();
}

void BottomNext::rebuildRows() {
  using Kind = PanelRow::Kind;
  const l10n::L10n t = l10n::L10n::of(this);
  const std::optional<IpoOfferingInfo>& info = _vm.store().offeringInfo.value();
  const bool margin = info && OfferTypeValue::parse(info->applicationType) == OfferType::SF;
  std::vector<PanelRow> rows;
  rows.reserve(12);
  rows.push_back({Kind::title, t.marketTab_amount_detail(), {}, false});
  rows.push_back({Kind::value, t.marketTab_subscription_amount(), barMoney(info ? info->amount : std::nullopt), false});
  rows.push_back({Kind::value, t.marketTab_capital(), barMoney(info ? info->principal : std::nullopt), true});
  if (margin) rows.push_back({Kind::value, t.marketTab_financing_amount(), barMoney(info->financeAmount), true});
  rows.push_back({Kind::divider, {}, {}, false});
  const QString quantity = barCount(info ? info->shareHands : std::nullopt) + t.marketTab_hand() + QStringLiteral(" (") +
                           barCount(info ? info->applyQuantity : std::nullopt) + t.marketTab_shares() +
                           QStringLiteral(")");
  rows.push_back({Kind::value, t.marketTab_subscription_shares(), quantity, false});
  rows.push_back({Kind::divider, {}, {}, false});
  if (margin) {
    rows.push_back({Kind::value, t.marketTab_financing_interest(), barMoney(info->interest), false});
    rows.push_back({Kind::divider, {}, {}, false});
  }
  // The fee as the broker's plain number, without grouping.
  const double fee = info && info->applicationFee ? *info->applicationFee : 0.0;
  rows.push_back({Kind::value, t.marketTab_subscription_fee(), QString::fromStdString(shortestRealText(fee)) + kBarHkd,
                  false});
  rows.push_back({Kind::divider, {}, {}, false});
  const theme::IpoOfferingStyle s;
  qreal h = 0;
  for (const PanelRow& r : rows) {
    h += r.kind == PanelRow::Kind::title ? s.panelTitleHeight : r.kind == PanelRow::Kind::divider ? 1.0 : s.panelRowHeight;
  }
  _rows = std::move(rows);
  _naturalHeight = h;
  _rowTexts.clear();
  _rowTexts.reserve(_rows.size());
  for (const PanelRow& r : _rows) {
    RowTexts texts{QStaticText(r.label), QStaticText(r.value)};
    const bool title = r.kind == PanelRow::Kind::title;
    const QFont f = detail::pixelFont(font(), title ? s.headingSize : r.indented ? s.smallTextSize : s.rowTextSize,
                                      title ? s.headingWeight : 400);
    texts.label.setTextFormat(Qt::PlainText);
    texts.value.setTextFormat(Qt::PlainText);
    texts.label.prepare(QTransform(), f);
    texts.value.prepare(QTransform(), detail::pixelFont(font(), s.rowTextSize));
    _rowTexts.push_back(std::move(texts));
  }
  const std::optional<IpoOfferingInfo>& shown = _vm.store().offeringInfo.value();
  const QString total = shown && shown->totalCost ? core::formatNum(*shown->totalCost, {.fractionDigits = 2}) : kBarNone;
  _total = t.moduleIpo_pagesIpoOffering_all_in_cost() + QStringLiteral(":  ") + total + kBarHkd;
}

qreal BottomNext::panelHeightNow() const { return std::round(panelNaturalHeight() * _panel->value()); }

QRectF BottomNext::barRect() const {
  const theme::IpoOfferingStyle s;
  return QRectF(0, height() - s.barHeight, width(), s.barHeight);
}

QRectF BottomNext::panelRect() const {
  const qreal h = panelHeightNow();
  // One pixel of divider between the panel and the bar.
  return QRectF(0, barRect().top() - 1 - h, width(), h);
}

QRectF BottomNext::totalRect() const {
  const theme::IpoOfferingStyle s;
  const QRectF bar = barRect();
  const qreal left = s.horizontalPadding + s.nextWidth + s.horizontalPadding;
  return QRectF(left, bar.top(), bar.width() - left - s.horizontalPadding, bar.height());
}

QString BottomNext::totalText() const { return _total; }

void BottomNext::place() {
  const theme::IpoOfferingStyle s;
  const QRectF bar = barRect();
  _next->setGeometry(static_cast<int>(s.horizontalPadding), static_cast<int>(bar.top() + (s.barHeight - s.nextHeight) / 2),
                     static_cast<int>(s.nextWidth), static_cast<int>(s.nextHeight));
  applyMask();
}

void BottomNext::applyMask() {
  // Collapsed, the form above takes its own clicks; expanded (or moving), the
  // tinted area collapses the panel.
  if (!_expanded && _panel->value() <= 0.0) {
    setMask(barRect().adjusted(0, -1, 0, 0).toAlignedRect());
  } else {
    clearMask();
  }
}

void BottomNext::resizeEvent(QResizeEvent*) { place(); }

void BottomNext::paintEvent(QPaintEvent*) {
  const theme::IpoOfferingStyle s = detail::offeringStyleOf(this);
  const l10n::L10n t = l10n::L10n::of(this);
  QPainter p(this);
  p.setRenderHint(QPainter::TextAntialiasing);
  const QRectF panel = panelRect();
  if (_panel->value() > 0.0) {
    QColor mask = s.mask;
    mask.setAlphaF(s.mask.alphaF() * _panel->value());
    p.fillRect(QRectF(0, 0, width(), panel.top()), mask);
  }
  if (panel.height() > 0) {
    p.save();
    p.setClipRect(panel);
    QPainterPath shape;
    shape.addRoundedRect(panel.adjusted(0, 0, 0, s.panelRadius), s.panelRadius, s.panelRadius);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillPath(shape, s.panelBackground);
    p.setRenderHint(QPainter::Antialiasing, false);
    // The rows hang from the panel's top edge, so they slide in with it.
    qreal y = panel.bottom() - panelNaturalHeight();
    for (std::size_t i = 0; i < _rows.size(); ++i) {
      const PanelRow& row = _rows[i];
      if (row.kind == PanelRow::Kind::divider) {
        p.fillRect(QRectF(s.horizontalPadding, y, width() - 2 * s.horizontalPadding, 1), s.divider);
        y += 1;
        continue;
      }
      const bool title = row.kind == PanelRow::Kind::title;
      const qreal h = title ? s.panelTitleHeight : s.panelRowHeight;
      const qreal left = s.horizontalPadding + (row.indented ? s.panelIndent : 0);
      const RowTexts& texts = _rowTexts[i];
      p.setFont(detail::pixelFont(font(), title ? s.headingSize : row.indented ? s.smallTextSize : s.rowTextSize,
                                  title ? s.headingWeight : 400));
      p.setPen(row.indented ? s.muted : s.text);
      p.drawStaticText(QPointF(left, y + (h - texts.label.size().height()) / 2), texts.label);
      if (!title) {
        p.setFont(detail::pixelFont(font(), s.rowTextSize));
        p.setPen(s.text);
        p.drawStaticText(QPointF(width() - s.horizontalPadding - texts.value.size().width(),
                                 y + (h - texts.value.size().height()) / 2),
                         texts.value);
      }
      y += h;
    }
    p.restore();
  }
  const QRectF bar = barRect();
  p.fillRect(QRectF(0, bar.top() - 1, width(), 1), s.divider);
  p.fillRect(bar, s.background);
  const QRectF total = totalRect();
  const QRectF upper(total.left(), total.top() + 4, total.width(), total.height() / 2 - 4);
  const QRectF lower(total.left(), total.center().y(), total.width(), total.height() / 2 - 4);
  p.setFont(detail::pixelFont(font(), s.totalTextSize, 500));
  p.setPen(s.text);
  p.drawText(upper, Qt::AlignRight | Qt::AlignVCenter, totalText());
  p.setFont(detail::pixelFont(font(), s.detailLinkSize));
  p.setPen(s.link);
  const qreal arrow = s.dropGlyphSize + 4;
  p.drawText(lower.adjusted(0, 0, -arrow, 0), Qt::AlignRight | Qt::AlignVCenter,
             t.moduleIpo_pagesIpoOffering_amount_detail());
  theme::paintIconGlyph(p, QRectF(lower.right() - s.dropGlyphSize, lower.top(), s.dropGlyphSize, lower.height()),
                        _expanded ? kBarArrowUp : kBarArrowDown, s.dropGlyphSize, s.link);
}

void BottomNext::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  const QPointF at = event->position();
  if (totalRect().contains(at)) {
    updateSize();
  } else if (_expanded && at.y() < panelRect().top()) {
    updateSize();
  }
}

}  // namespace qorvi::module::ipo
