#include "app/module/ipo/pages/ipo_center/be_listed_widget.h"

#include "app/module/ipo/pages/ipo_center/ipo_card_paint.h"
#include "app/module/ipo/pages/ipo_center/ipo_center_actions.h"
#include "app/module/ipo/pages/ipo_center/ipo_center_texts.h"
#include "app/module/ipo/pages/ipo_center/painted_rows_section.h"
#include "app/module/ipo/view_model/ipo_center_vm.h"
#include "app/providers/l10n/l10n.h"
#include "app/quote/grey_market/grey_market_quote_provider.h"
#include "app_core/log/qorv_log.h"
#include "app_core/utils/string_utils.h"
#include "async/spawn.h"

#include <QPainter>
#include <exception>

namespace qorvi::module::ipo {

using quote::ipo::BeListedItem;

namespace {

QStringList beListedNameLines(const BeListedItem& item, const QFont& font, qreal width, const theme::IpoCenterStyle& s) {
  return wrapLines(app_core::toSBC(item.stockName), font, width - 2 * s.cardSide - 2 * s.cardPadding, 2);
}


}  // namespace

BeListedWidget::BeListedWidget(IPOCenterViewModel& model, QWidget* context, QObject* parent)
    : IpoCenterTab(parent), _model(model), _context(context) {
  PaintedRowsSection::Delegate rows;
  rows.count = [this] { return int(_items.size()); };
  rows.height = [this](int row, qreal width) { return cardHeight(row, width) + theme::IpoCenterStyle().cardGap; };
  rows.paint = [this](QPainter& p, const QRectF& box, int row, bool hovered) { paintCard(p, box, row, hovered); };
  rows.tap = [this](int row, QPointF point) {
    const QRectF box = _rows->rowRect(row);
    if (cardRect(box.translated(-box.topLeft()), theme::IpoCenterStyle()).contains(point)) tapCard(row);
  };
  rows.cursor = [](int, QPointF) -> std::optional<Qt::CursorShape> { return Qt::PointingHandCursor; };
  rows.top = theme::IpoCenterStyle().cardTop;
  _rows = new PaintedRowsSection(std::move(rows), this);
  _rows->canvas()->setObjectName(QStringLiteral("ipoBeListedCards"));
  makePlaceholder(QStringLiteral("ipoBeListedEmpty"));
  // The cards follow the grey-market list's state.
  quote::GreyMarketQuoteProvider& grey = quote::GreyMarketQuoteProvider::shared();
  grey.listen(this, [this] {
    if (_rows) _rows->repaint();
  });
  async::spawn([](quote::GreyMarketQuoteProvider& provider) -> QCoro::Task<void> {
    try {
      (void)co_await provider.fetchGreyMarketList();
    } catch (const std::exception& e) {
      app_core::QORVLog::warning(QStringLiteral("ipo centre: grey market list: ") + QString::fromUtf8(e.what()));
    }
  }(grey));
  refresh();
}

BeListedWidget::~BeListedWidget() = default;

std::vector<ui::SliverSection*> BeListedWidget::sections() const {
  if (_items.empty()) return {_placeholder};
  return {_rows};
}

void BeListedWidget::refresh() {
  follow(_items, _model.store().beListedList.value(), _rows);
}

qreal BeListedWidget::cardHeight(int row, qreal width) const {
  const theme::IpoCenterStyle s;
  const QFont base = _context ? _context->font() : QFont();
  const qsizetype lines = std::max<qsizetype>(1, beListedNameLines(_items[std::size_t(row)], cardNameFont(base, s), width, s).size());
  return 2 * s.cardPadding + qreal(lines) * s.cardNameLine + s.cardCodeLine + s.infoTop + 4 * s.infoRowHeight;
}

void BeListedWidget::paintCard(QPainter& p, const QRectF& box, int row, bool hovered) const {
  const BeListedItem& item = _items[std::size_t(row)];
  const theme::IpoCenterStyle s = centerStyle(_context);
  const QFont base = _context ? _context->font() : QFont();
  const l10n::L10n texts;
  const QRectF card = cardRect(box, s);
  paintCardPanel(p, card, s, hovered);
  const QRectF inner = card.adjusted(s.cardPadding, s.cardPadding, -s.cardPadding, -s.cardPadding);
  qreal y = paintCardName(p, inner, beListedNameLines(item, cardNameFont(base, s), box.width(), s), cardNameFont(base, s), s);
  y = paintCardCode(p, y, inner, item.symbol, base, s, true) + s.infoTop;
  QRectF line(inner.left(), y, inner.width(), s.infoRowHeight);
  paintCardInfo(p, line, texts.marketTab_announce_the_signing_date(), ipoDateText(item.pubResultDate), s.highlight, base,
                s);
  line.translate(0, s.infoRowHeight);
  paintCardInfo(p, line, texts.marketTab_subscribed(), beListedMultiple(item), s.value, base, s);
  line.translate(0, s.infoRowHeight);
  paintCardInfo(p, line, texts.marketTab_first_hand_success_rate(), beListedSuccessRate(item), s.value, base, s);
  line.translate(0, s.infoRowHeight);
  paintCardInfo(p, line, texts.marketTab_listing_date(), ipoDateText(item.listedDate), s.value, base, s);
}

void BeListedWidget::tapCard(int row) {
  if (row < 0 || row >= int(_items.size())) return;
  showStockAtHome(_items[std::size_t(row)].symbol);
}

}  // namespace qorvi::module::ipo
