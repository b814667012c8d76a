#include "app/module/utils/trade/dialogs/hk_order_split_dialog.h"

#include "app/core/utils/formatter/decimal_formatter.h"
#include "app/core/utils/symbol_utils.h"
#include "app/providers/l10n/l10n.h"
#include "app/widgets/dialog/consult_dialog.h"
#include "app/widgets/mouse/mouse_detector_scroll_bar.h"
#include "app_theme/app_theme.h"
#include "app_theme/trade_form_style.h"

#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>
#include <cmath>

namespace qorvi::module::trade {

namespace {

const theme::HkSplitDialogStyle& splitStyle(const QWidget* w) { return theme::tradeFormStyles(w).hkSplit; }

QFont pixelFont(const QFont& base, int px, int weight = 400) {
  QFont f = base;
  f.setPixelSize(px);
  f.setWeight(QFont::Weight(weight));
  return f;
}

// One table row: the first column 96 wide, a vertical line, the second
// column's text at the far right; `top` is the row's top edge.
void paintRow(QPainter& p, const QWidget* w, qreal top, const QString& first, const QString& second, bool header) {
  const auto& st = splitStyle(w);
  const QRectF row(0, top, w->width(), st.rowHeight);
  if (header) p.fillRect(row, st.headerBg);
  p.setFont(pixelFont(w->font(), st.cellPixelSize));
  p.setPen(header ? st.secondaryFg : st.primaryFg);
  const QRectF firstCell(st.rowInset, top, st.firstColumn - st.rowInset, st.rowHeight);
  p.drawText(firstCell, Qt::AlignLeft | Qt::AlignVCenter, first);
  p.fillRect(QRectF(st.firstColumn, top, st.line, st.rowHeight), st.divider);
  const QRectF secondCell(st.firstColumn + st.line, top, w->width() - st.firstColumn - st.line - st.rowInset,
                          st.rowHeight);
  if (header && first == l10n::L10n::of(w).tradePage_tips_title_hk_stock_hands_over_3000_detail_number()) {
    p.drawText(secondCell, Qt::AlignRight | Qt::AlignVCenter, second);
    return;
  }
  p.setFont(pixelFont(w->font(), st.quantityPixelSize, st.quantityWeight));
  p.setPen(st.primaryFg);
  p.drawText(secondCell, Qt::AlignRight | Qt::AlignVCenter, second);
}

}  // namespace

// The child orders, one painted row each with a line under it.
class HkOrderSplitDialog::Rows final : public QWidget {
public:
  Rows(const std::vector<SplitOrderItem>& items, QWidget* parent) : QWidget(parent), _items(items) {
    const auto& st = splitStyle(this);
    setFixedHeight(int(std::ceil(_items.size() * (st.rowHeight + st.line))));
  }

protected:
  void paintEvent(QPaintEvent*) override {
    const auto& st = splitStyle(this);
    QPainter p(this);
    p.setRenderHint(QPainter::TextAntialiasing);
    const QString order = l10n::L10n::of(this).tradePage_tips_title_hk_stock_hands_over_3000_detail_number();
    for (std::size_t i = 0; i < _items.size(); ++i) {
      const qreal top = i * (st.rowHeight + st.line);
      paintRow(p, this, top, order + QString::number(i + 1), formatQuantity(_items[i].orderQty), false);
      p.fillRect(QRectF(0, top + st.rowHeight, width(), st.line), st.divider);
    }
  }

private:
  const std::vector<SplitOrderItem>& _items;
};

// The framed table: header, scrolling body, footer.
class HkOrderSplitDialog::Table final : public QWidget {
public:
  Table(HkOrderSplitDialog* owner, QWidget* parent) : QWidget(parent), _owner(owner) {
    const auto& st = splitStyle(this);
    auto* column = new QVBoxLayout(this);
    const int frame = int(std::ceil(st.line));
    const int band = int(std::ceil(st.rowHeight + st.line));
    column->setContentsMargins(frame, band, frame, band);
    column->setSpacing(0);
    auto* rows = new Rows(owner->_splitList, nullptr);
    owner->_body = new QScrollArea;
    owner->_body->setFrameShape(QFrame::NoFrame);
    owner->_body->setWidgetResizable(true);
    owner->_body->setWidget(rows);
    owner->_body->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    owner->_body->setFixedHeight(std::min(rows->height(), int(st.bodyMaxHeight)));
    owner->_body->viewport()->setAutoFillBackground(false);
    rows->setAutoFillBackground(false);
    column->addWidget(new ui::MouseDetectorScrollBar(owner->_body, this));
  }

protected:
  void paintEvent(QPaintEvent*) override {
    const auto& st = splitStyle(this);
    const l10n::L10n texts = l10n::L10n::of(this);
    QPainter p(this);
    p.setRenderHint(QPainter::TextAntialiasing);
    const qreal inner = width() - 2 * st.line;
    p.save();
    p.translate(st.line, st.line);
    // Header with a line below; footer with a line above.
    QWidget* self = this;
    const auto row = [&](qreal top, const QString& a, const QString& b) {
      p.save();
      p.setClipRect(QRectF(0, top, inner, st.rowHeight));
      paintRow(p, self, top, a, b, true);
      p.restore();
    };
    row(0, texts.tradePage_tips_title_hk_stock_hands_over_3000_detail_number(),
        texts.tradePage_tips_title_hk_stock_hands_over_3000_detail_shares());
    p.fillRect(QRectF(0, st.rowHeight, inner, st.line), st.divider);
    const qreal footerTop = height() - 2 * st.line - st.rowHeight;
    p.fillRect(QRectF(0, footerTop - st.line, inner, st.line), st.divider);
    row(footerTop, texts.tradePage_tips_title_hk_stock_hands_over_3000_detail_total(),
        formatQuantity(_owner->_orderQty));
    p.restore();
    QPen pen(st.divider);
    pen.setWidthF(st.line);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(st.line / 2, st.line / 2, width() - st.line, height() - st.line));
  }

private:
  HkOrderSplitDialog* _owner;
};

QString HkOrderSplitDialog::formatQuantity(double quantity) {
  core::DecimalFormatter::Options o;
  o.floatDigits = 0;
  o.keepTailZero = false;
  o.withGroup = true;
  o.omitMode = core::NumberOmitMode::round;
  return core::DecimalFormatter(o).format(std::optional<double>(quantity));
}

HkOrderSplitDialog::HkOrderSplitDialog(std::vector<SplitOrderItem> splitList, qint64 tipMaxVolume, QString stockCode,
                                       double orderQty, QWidget* parent)
    : QWidget(parent),
      _splitList(std::move(splitList)),
      _tipMaxVolume(tipMaxVolume),
      _stockCode(std::move(stockCode)),
      _orderQty(orderQty) {
  const auto& st = splitStyle(this);
  const l10n::L10n texts = l10n::L10n::of(this);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  const auto label = [this](const QString& text, int px, const QColor& colour) {
    auto* l = new QLabel(text, this);
    l->setWordWrap(true);
    l->setFont(pixelFont(font(), px));
    QPalette pal = l->palette();
    pal.setColor(QPalette::WindowText, colour);
    l->setPalette(pal);
    return l;
  };
  const bool hk = core::SymbolUtils::market(_stockCode) == core::MarketType::hk;
  _rule = label(hk ? texts.tradePage_tips_title_hk_stock_hands_over_3000_tip1(_tipMaxVolume)
                   : texts.tradePage_zht_stock_split_desc(_tipMaxVolume),
                st.rulePixelSize, st.primaryFg);
  column->addWidget(_rule);
  column->addSpacing(int(st.ruleGap));
  column->addWidget(label(texts.tradePage_tips_title_hk_stock_hands_over_3000_detail_title(), st.detailTitlePixelSize,
                          st.secondaryFg));
  column->addSpacing(int(st.detailGap));
  _table = new Table(this, this);
  column->addWidget(_table);
  column->addSpacing(int(st.ruleGap));
  column->addWidget(label(texts.tradePage_tips_title_hk_stock_hands_over_3000_tip2(), st.rulePixelSize, st.primaryFg));
}

QCoro::Task<bool> HkOrderSplitDialog::show(QWidget* context, std::vector<SplitOrderItem> splitList,
                                           qint64 tipMaxVolume, QString stockCode, const theme::AppTheme& theme,
                                           double orderQty) {
  auto* content = new HkOrderSplitDialog(std::move(splitList), tipMaxVolume, std::move(stockCode), orderQty);
  const QString header = l10n::L10n::of(context).tradePage_tips_title_hk_stock_hands_over_3000();
  QCoro::Task<std::optional<bool>> asking =
      ui::ConsultDialog::showPCPopTips(context, content, theme, QString(), header);
  const std::optional<bool> result = co_await std::move(asking);
  co_return result.value_or(false);
}

}  // namespace qorvi::module::trade
