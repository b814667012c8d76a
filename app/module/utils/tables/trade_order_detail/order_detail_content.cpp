#include "app/module/utils/tables/trade_order_detail/order_detail_content.h"

#include "app/core/enums/us_trading_session.h"
#include "app/core/utils/formatter/decimal_formatter.h"
#include "app/core/utils/symbol_utils.h"
#include "app/module/utils/base/us_trading_session_title.h"
#include "app/module/utils/quotes/quote_model_ext.h"
#include "app/module/utils/quotes/utils/quote_utils.h"
#include "app/module/utils/tables/fund_trade_order_list/fund_order_helper.h"
#include "app/module/utils/tables/trade_order_list/order_cells.h"
#include "app/providers/l10n/l10n.h"
#include "app/quote/models/quote_model.h"
#include "app_theme/app_theme.h"
#include "app_theme/icon_glyph.h"

#include <QFontMetrics>
#include <QPainter>

namespace qorvi::module::tables {

namespace {

using L = l10n::L10n;

QString detailFormat(std::optional<double> value, int digits, bool keepTailZero, bool group) {
  return core::DecimalFormatter({.floatDigits = digits, .keepTailZero = keepTailZero, .withGroup = group}).format(value);
}

QString orDash(const std::optional<QString>& value) {
  return value && !value->isEmpty() ? *value : QStringLiteral("--");
}

QString securityName(const providers::TradeOrder& order, const quote::QuoteModel& quote, QWidget* context) {
  if (std::optional<QString> name = quotes::QuoteModelExt::getOrderDisplayName(quote, context, false);
      name && !name->isEmpty()) {
    return *name;
  }
  if (order.stockName && !order.stockName->isEmpty()) return *order.stockName;
  return quote::QuoteModelCValue::displayName(quote);
}

// The order's price decimals, from the quote when it knows the security.
int priceDigits(const providers::TradeOrder& order, const quote::QuoteModel& quote) {
  const QString symbol = OrderCells::symbolOf(order);
  return quotes::getPriceFloatByCode(symbol, quote.symbol.isEmpty() ? nullptr : &quote);
}

QFont detailFont(const QWidget* widget, int pixelSize, bool bold = false) {
  QFont f = widget->font();
  f.setPixelSize(pixelSize);
  f.setBold(bold);
  return f;
}

}  // namespace

OrderDetailStyle OrderDetailStyle::of(const QWidget* widget) {
  const theme::CustomColor& c = theme::AppTheme::of(widget).color();
  OrderDetailStyle s;
  s.background = c.background;
  s.primaryText = c.primaryText;
  s.secondaryText = c.secondaryText;
  s.divider = c.primaryDivider;
  // The tip under a row: the fixed error red.
  s.tip = c.lightRed;
  return s;
}

QString marketCodeOf(const providers::TradeOrder& order) {
  const QString code = order.assetCode.value_or(QString()).toUpper();
  if (code == u"HKD" || code == u"USD" || code == u"CNY" || code == u"OTHER") return code;
  // The broker's records name the security's symbol here.
  const QString symbol = OrderCells::symbolOf(order);
  if (!symbol.contains(u'.')) return QString();
  switch (core::SymbolUtils::market(symbol)) {
    case core::MarketType::hk: return QStringLiteral("HKD");
    case core::MarketType::us: return QStringLiteral("USD");
    case core::MarketType::sh:
    case core::MarketType::sz: return QStringLiteral("CNY");
    default: return QStringLiteral("OTHER");
  }
}

QString getMarket(const QString& marketCode, const QWidget* context) {
  const L l = L::of(context);
  const QString code = marketCode.toUpper();
  if (code == u"HKD") return l.main_trade_order_market_HK();
  if (code == u"USD") return l.main_trade_order_market_USA();
  if (code == u"CNY") return l.main_trade_order_market_HS();
  if (code == u"OTHER") return l.main_trade_order_market_other();
  return QStringLiteral("--");
}

std::vector<DetailRow> orderDetailRows(const providers::TradeOrder& order, const quote::QuoteModel& quote,
                                       QWidget* context, bool history) {
  const L l = L::of(context);
  const bool filled = OrderHelper::orderStatusHasFilled(order.clientOrderStatus);
  const QString market = marketCodeOf(order);
  const int digits = priceDigits(order, quote);
  std::vector<DetailRow> rows;
  rows.push_back({l.main_trade_order_number(), orDash(order.orderId)});
  rows.push_back({l.marketTab_direction(), OrderHelper::orderSideDesc(order.orderSide, order.orderType, context)});
  rows.push_back({l.tradePage_order_status(), OrderHelper::orderStatusText(order.clientOrderStatus),
                  OrderHelper::orderStatusColor(order.clientOrderStatus),
                  OrderHelper::orderStatusIcon(order.clientOrderStatus),
                  OrderHelper::orderhotMsg(order.clientOrderStatus, order.hostMessage)});
  rows.push_back({l.marketTab_mainTitle(), getMarket(market, context)});
  rows.push_back({l.marketTab_name_code(),
                  securityName(order, quote, context) + u' ' + order.stockCode.value_or(QString()).toUpper()});
  rows.push_back({l.main_trade_currency(), OrderCells::currencyText(order)});
  QString type;
  if (history) {
    type = OrderCells::orderTypeText(order, context);
  } else {
    // An unknown or absent code reads as the enhanced limit order.
    type = OrderTypeExtension::getDescription(OrderTypeExtension::fromValue(order.orderType.value_or(QString())), context);
  }
  rows.push_back({l.tradePage_rowItem2(), type});
  const QString price = history ? detailFormat(order.orderPrice, digits, true, true)
                                : OrderHelper::orderPriceString(order, context, true);
  rows.push_back({l.main_trade_order_price(), price});
  const double amount = order.orderQty.value_or(0) * order.orderPrice.value_or(0);
  const bool auctionUnfilled = market == u"HKD" &&
                               OrderTypeExtension::fromValue(order.orderType.value_or(QString())) == OrderType::AO &&
                               !filled;
  rows.push_back({l.main_trade_order_money(),
                  !history && auctionUnfilled ? QStringLiteral("--") : detailFormat(amount, digits, true, true)});
  rows.push_back({l.main_trade_order_count(), detailFormat(order.orderQty.value_or(0), 2, false, true)});
  if (!history && market == u"USD") {
    const QString session = order.tradingSessionId.value_or(QString());
    if (session == u"0" || session == u"1" || session == u"2") {
      if (const auto known = core::usTradingSessionFromCode(session)) {
        rows.push_back({l.tradePage_trading_session(), UsTradingSessionExtensions::title(*known, context)});
      }
    }
  }
  if (filled) {
    rows.push_back({l.main_trade_turnover_count_turnover_averagePrice(),
                    detailFormat(order.filledQty, 2, false, true) + QStringLiteral(" / ") +
                        detailFormat(order.averagePrice, 3, true, true)});
    rows.push_back({l.main_trade_turnover_money(), detailFormat(order.netAmount, 3, true, true)});
  }
  rows.push_back({l.tradeTab_order_create_time(), OrderCells::formatSpecDate(order.dateTime)});
  rows.push_back({l.tradeTab_deadline(), l.tradeTab_this_date_only()});
  return rows;
}

SummaryPrice SummaryPrice::of(const providers::TradeOrder& order) {
  SummaryPrice p;
  p.commission = order.commissionCharge.value_or(0);
  p.charges = order.otherfees.value_or(0);
  p.currency = order.ccy.value_or(QStringLiteral("-"));
  return p;
}

QString SummaryPrice::totalLabel() const { return QStringLiteral("合计费用(") + currency.toUpper() + u')'; }

QStringList dealCells(const DealItem& deal) {
  return {OrderCells::formatSpecDate(deal.dateTime), detailFormat(deal.filledQty, 2, false, true),
          detailFormat(deal.price, 3, true, false), deal.corrBroker};
}

QString feeText(double value) { return detailFormat(value, 2, true, true); }

// --- OrderDetailBody

namespace {

// One pass of the layout, painting when a painter is given; answers the height.
int layOutBody(const OrderDetailBody& body, int width, QPainter* p) {
  const OrderDetailStyle st = OrderDetailStyle::of(&body);
  const QFont textFont = detailFont(&body, st.textPixelSize);
  const QFont smallFont = detailFont(&body, st.smallPixelSize);
  const QFontMetrics fm(textFont);
  const int inner = std::max(0, width - 2 * st.padding);
  const int left = st.padding;
  int y = st.padding / 2;
  auto draw = [&](const QRect& r, const QFont& f, const QColor& c, int flags, const QString& t) {
    if (!p) return;
    p->setFont(f);
    p->setPen(c);
    p->drawText(r, flags | Qt::TextSingleLine, t);
  };
  for (const DetailRow& row : body.rows()) {
    draw(QRect(left, y, st.labelWidth, st.rowHeight), textFont, st.secondaryText, Qt::AlignLeft | Qt::AlignVCenter,
         row.label);
    int x = left + st.labelWidth;
    const QColor color = row.contentColor.value_or(st.primaryText);
    if (row.contentIcon && p) {
      theme::paintIconGlyph(*p, QRectF(x, y + (st.rowHeight - st.iconSize) / 2.0, st.iconSize, st.iconSize),
                            row.contentIcon, st.iconSize, color);
    }
    if (row.contentIcon) x += st.iconSize + st.iconGap;
    const int contentWidth = std::max(0, std::min(st.contentWidth, left + inner - x));
    draw(QRect(x, y, contentWidth, st.rowHeight), textFont, color, Qt::AlignLeft | Qt::AlignVCenter,
         fm.elidedText(row.content, Qt::ElideRight, contentWidth));
    y += st.rowHeight;
    if (!row.contentTips.isEmpty()) {
      const QRect tipBox(left + st.labelWidth, y, std::max(0, inner - st.labelWidth), 4 * st.tipLineHeight);
      const QRect used = QFontMetrics(smallFont).boundingRect(tipBox, Qt::TextWordWrap, row.contentTips);
      if (p) {
        p->setFont(smallFont);
        p->setPen(st.tip);
        p->drawText(tipBox, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, row.contentTips);
      }
      y += std::max(st.tipLineHeight, used.height());
    }
  }
  const QFont titleFont = detailFont(&body, st.sectionTitlePixelSize, true);
  auto section = [&](const QString& title) {
    y += st.padding / 2;
    if (p) {
      p->fillRect(QRect(0, y, width, 1), st.divider);
    }
    draw(QRect(left, y, inner, st.sectionTitleHeight), titleFont, st.primaryText, Qt::AlignLeft | Qt::AlignVCenter,
         title);
    y += st.sectionTitleHeight;
  };
  if (!body.deals().empty()) {
    section(QStringLiteral("成交明细"));
    const int lastWidth = std::max(0, inner - st.dealTimeWidth - st.dealQtyWidth - st.dealPriceWidth);
    const int widths[] = {st.dealTimeWidth, st.dealQtyWidth, st.dealPriceWidth, lastWidth};
    const QString headers[] = {QStringLiteral("成交时间"), QStringLiteral("成交数量"), QStringLiteral("成交价格"),
                               QStringLiteral("对手经纪")};
    int x = left;
    for (int i = 0; i < 4; ++i) {
      draw(QRect(x, y, widths[i], st.dealRowHeight), smallFont, st.secondaryText,
           (i == 0 ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter, headers[i]);
      x += widths[i];
    }
    y += st.dealRowHeight;
    for (const DealItem& deal : body.deals()) {
      const QStringList cells = dealCells(deal);
      x = left;
      for (int i = 0; i < 4; ++i) {
        draw(QRect(x, y, widths[i], st.dealRowHeight), i == 0 ? smallFont : textFont, st.primaryText,
             (i == 0 ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter, cells[i]);
        x += widths[i];
      }
      y += st.dealRowHeight;
    }
  }
  if (const auto& fees = body.fees()) {
    section(QStringLiteral("费用详情"));
    auto feeRow = [&](const QString& label, double value, const QFont& f) {
      draw(QRect(left, y, inner, st.rowHeight), f, st.secondaryText, Qt::AlignLeft | Qt::AlignVCenter, label);
      draw(QRect(left, y, inner, st.rowHeight), f, st.primaryText, Qt::AlignRight | Qt::AlignVCenter, feeText(value));
      y += st.rowHeight;
    };
    feeRow(QStringLiteral("佣金"), fees->commission, textFont);
    feeRow(QStringLiteral("代收费"), fees->charges, textFont);
    if (p) p->fillRect(QRect(left, y + 2, inner, 1), st.divider);
    y += 5;
    feeRow(fees->totalLabel(), fees->total(), detailFont(&body, st.totalPixelSize, true));
    draw(QRect(left, y, inner, st.tipLineHeight), smallFont, st.secondaryText, Qt::AlignRight | Qt::AlignVCenter,
         QStringLiteral("*最终交收金额以结单为准"));
    y += st.tipLineHeight;
  }
  return y + st.padding;
}

}  // namespace

OrderDetailBody::OrderDetailBody(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("orderDetailBody"));
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  theme::AppTheme::repaintOnChange(this);
}

void OrderDetailBody::setRows(std::vector<DetailRow> rows) {
  _rows = std::move(rows);
  updateGeometry();
  update();
}

void OrderDetailBody::setDeals(std::vector<DealItem> deals) {
  _deals = std::move(deals);
  updateGeometry();
  update();
}

void OrderDetailBody::setFees(std::optional<SummaryPrice> fees) {
  _fees = std::move(fees);
  updateGeometry();
  update();
}

int OrderDetailBody::heightForWidth(int width) const { return layOutBody(*this, width, nullptr); }

QSize OrderDetailBody::sizeHint() const { return {420, heightForWidth(420)}; }

void OrderDetailBody::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  p.fillRect(rect(), OrderDetailStyle::of(this).background);
  layOutBody(*this, width(), &p);
}

}  // namespace qorvi::module::tables
