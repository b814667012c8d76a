#include "app/module/ipo/pages/ipo_center/available_widget.h"

#include "app/core/utils/symbol_utils.h"
#include "app/module/ipo/pages/ipo_center/ipo_card_paint.h"
#include "app/module/ipo/pages/ipo_center/ipo_center_actions.h"
#include "app/module/ipo/pages/ipo_center/ipo_center_texts.h"
#include "app/module/ipo/pages/ipo_center/painted_rows_section.h"
#include "app/module/ipo/view_model/ipo_center_vm.h"
#include "app/providers/account_manager.h"
#include "app/providers/l10n/l10n.h"
#include "app/widgets/loading/qorv_loading.h"
#include "app_core/utils/string_utils.h"
#include "app_theme/fonts.h"
#include "async/spawn.h"

#include <QFontMetricsF>
#include <QPainter>

namespace qorvi::module::ipo {

using quote::ipo::AvailableItem;

namespace {

QStringList availableNameLines(const AvailableItem& item, const QFont& font, qreal width, const theme::IpoCenterStyle& s) {
  return wrapLines(app_core::toSBC(item.stockName), font, width - 2 * s.cardSide - 2 * s.cardPadding - s.cardNameRight, 2);
}


void paintTag(QPainter& p, const QRectF& box, const QString& text, const QFont& font, const theme::IpoCenterStyle& s) {
  QColor ground = s.tag;
  ground.setAlphaF(float(s.tagOpacity));
  p.setPen(Qt::NoPen);
  p.setBrush(ground);
  p.drawRoundedRect(box, s.tagRadius, s.tagRadius);
  p.setFont(font);
  p.setPen(s.tag);
  p.drawText(box, Qt::AlignCenter, text);
}

}  // namespace

AvailableWidget::AvailableWidget(IPOCenterViewModel& model, QWidget* context, QObject* parent)
    : IpoCenterTab(parent), _model(model), _context(context) {
  PaintedRowsSection::Delegate rows;
  rows.count = [this] { return int(_items.size()); };
  rows.height = [this](int row, qreal width) { return cardHeight(row, width) + theme::IpoCenterStyle().cardGap; };
  rows.paint = [this](QPainter& p, const QRectF& box, int row, bool hovered) { paintCard(p, box, row, hovered); };
  rows.tap = [this](int row, QPointF point) {
    const QRectF pill = pillRect(row).translated(-_rows->rowRect(row).topLeft());
    if (pill.contains(point)) {
      tapPill(row);
    } else if (cardRect(row).translated(-_rows->rowRect(row).topLeft()).contains(point)) {
      tapCard(row);
    }
  };
  rows.cursor = [](int, QPointF) -> std::optional<Qt::CursorShape> { return Qt::PointingHandCursor; };
  rows.top = theme::IpoCenterStyle().cardTop;
  _rows = new PaintedRowsSection(std::move(rows), this);
  _rows->canvas()->setObjectName(QStringLiteral("ipoAvailableCards"));
  makePlaceholder(QStringLiteral("ipoAvailableEmpty"));
  refresh();
}

AvailableWidget::~AvailableWidget() = default;

std::vector<ui::SliverSection*> AvailableWidget::sections() const {
  if (_items.empty()) return {_placeholder};
  return {_rows};
}

void AvailableWidget::refresh() {
  follow(_items, _model.store().availableList.value(), _rows);
}

qreal AvailableWidget::cardHeight(int row, qreal width) const {
  const theme::IpoCenterStyle s;
  const QFont base = _context ? _context->font() : QFont();
  const qsizetype lines = std::max<qsizetype>(1, availableNameLines(_items[std::size_t(row)], cardNameFont(base, s), width, s).size());
  return 2 * s.cardPadding + qreal(lines) * s.cardNameLine + s.cardCodeLine + s.tagTop + s.tagHeight + s.infoTop +
         3 * s.infoRowHeight;
}

QRectF AvailableWidget::cardRect(int row) const {
  const QRectF box = _rows->rowRect(row);
  if (box.isNull()) return {};
  return qorvi::module::ipo::cardRect(box, theme::IpoCenterStyle());
}

QRectF AvailableWidget::pillRect(int row) const {
  const theme::IpoCenterStyle s;
  const QRectF card = cardRect(row);
  if (card.isNull()) return {};
  return QRectF(card.right() - s.cardPadding - s.pillWidth, card.top() + s.cardPadding, s.pillWidth, s.pillHeight);
}

void AvailableWidget::paintCard(QPainter& p, const QRectF& box, int row, bool hovered) const {
  const AvailableItem& item = _items[std::size_t(row)];
  const theme::IpoCenterStyle s = centerStyle(_context);
  const QFont base = _context ? _context->font() : QFont();
  const l10n::L10n texts;
  const QRectF card = qorvi::module::ipo::cardRect(box, s);
  paintCardPanel(p, card, s, hovered);
  const QRectF inner = card.adjusted(s.cardPadding, s.cardPadding, -s.cardPadding, -s.cardPadding);
  qreal y = paintCardName(p, inner, availableNameLines(item, cardNameFont(base, s), box.width(), s), cardNameFont(base, s), s);
  y = paintCardCode(p, y, inner, item.stockCode, base, s, false);

  // The two tags.
  y += s.tagTop;
  const QFont tagFont = centerFont(base, s.tagSize);
  const QFontMetricsF tagMetrics(tagFont);
  qreal x = inner.left();
  for (const QString& tag : {availableRateTag(item), availableLeverageTag(item)}) {
    const qreal w = tagMetrics.horizontalAdvance(tag) + 2 * s.tagPadding;
    paintTag(p, QRectF(x, y, w, s.tagHeight), tag, tagFont, s);
    x += w + s.tagGap;
  }
  y += s.tagHeight + s.infoTop;

  const QRectF priceRow(inner.left(), y, inner.width(), s.infoRowHeight);
  paintCardInfo(p, priceRow, texts.marketTab_issue_price(), availableOfferPrice(item), s.value, base, s);
  const QRectF feeRow = priceRow.translated(0, s.infoRowHeight);
  paintCardInfo(p, feeRow, texts.ipo_min_subscription_amount(), availableAdmissionFee(item), s.value, base, s);
  const QRectF closeRow = feeRow.translated(0, s.infoRowHeight);
  paintCardInfo(p, closeRow, texts.ipo_subscription_closing_date(), {}, s.value, base, s);
  // The closing time, then (when shown) the time left with its figure highlighted.
  const QFont infoFont = centerFont(base, s.infoSize);
  const QRectF value = cardInfoValueRect(closeRow);
  qreal vx = value.left();
  auto run = [&](const QString& text, const QFont& font, const QColor& colour) {
    p.setFont(font);
    p.setPen(colour);
    const qreal w = QFontMetricsF(font).horizontalAdvance(text);
    p.drawText(QRectF(vx, value.top(), std::max<qreal>(0, value.right() - vx), value.height()),
               Qt::AlignLeft | Qt::AlignVCenter, text);
    vx += w;
  };
  run(item.appDealine2DateTimeString(), infoFont, s.value);
  if (item.isShowTime) {
    const TimeLeftText left = availableTimeLeft(item);
    run(QStringLiteral(" ") + left.label, infoFont, s.value);
    run(left.number, theme::themedFont(theme::TextStyle{}).font(infoFont), s.highlight);
    run(left.unit, infoFont, s.value);
  }

  // The pill.
  const AvailableButton button = availableButton(item);
  const bool enabled = button != AvailableButton::closed;
  const QRectF pill(card.right() - s.cardPadding - s.pillWidth, card.top() + s.cardPadding, s.pillWidth, s.pillHeight);
  p.setPen(Qt::NoPen);
  p.setBrush(enabled ? s.pill : s.pillDisabled);
  p.drawRoundedRect(pill, pill.height() / 2, pill.height() / 2);
  p.setFont(centerFont(base, s.pillTextSize));
  p.setPen(enabled ? s.pillText : s.pillDisabledText);
  p.drawText(pill, Qt::AlignCenter, availableButtonTitle(button));
}

void AvailableWidget::tapPill(int row) {
  if (row < 0 || row >= int(_items.size())) return;
  const AvailableItem item = _items[std::size_t(row)];
  providers::AccountManager& accounts = providers::AccountManager::shared();
  if (!accounts.isAccountLogin()) {
    // The trade login first; once signed in the list is asked again for the
    // account (its buttons change), behind the overlay. Nothing else opens.
    QPointer<IPOCenterViewModel> model(&_model);
    async::spawn(accounts.interceptForCheckAccountStatus(
        _context,
        [model](QWidget*) -> QCoro::Task<bool> {
          (void)ui::QORVLoading::show();
          if (model) (void)co_await model->reloadAvailableList();
          ui::QORVLoading::dismiss();
          co_return true;
        },
        {}));
    return;
  }
  const QString code = core::SymbolUtils::symbolWithHk(item.stockCode);
  switch (availableButton(item)) {
    case AvailableButton::subscribe: {
      const QVariantMap arguments{{QStringLiteral("stockCode"), code},
                                  {QStringLiteral("availableItem"), QVariant::fromValue(item)}};
      Q_EMIT routeRequested(QString::fromLatin1(kIpoApplyPath), arguments);
      pushIpoRoute(QString::fromLatin1(kIpoApplyPath), arguments);
      return;
    }
    case AvailableButton::details: {
      const QVariantMap arguments{{QStringLiteral("orderNumber"), item.orderNumber},
                                  {QStringLiteral("stockName"), item.stockName},
                                  {QStringLiteral("stockCode"), code}};
      Q_EMIT routeRequested(QString::fromLatin1(kIpoRecordDetailRoute), arguments);
      pushIpoRoute(QString::fromLatin1(kIpoRecordDetailRoute), arguments);
      return;
    }
    case AvailableButton::closed: return;
  }
}

void AvailableWidget::tapCard(int row) {
  if (row < 0 || row >= int(_items.size())) return;
  showStockAtHome(_items[std::size_t(row)].stockCode);
}

}  // namespace qorvi::module::ipo
