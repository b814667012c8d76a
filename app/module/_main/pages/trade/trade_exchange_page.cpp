#include "app/module/_main/pages/trade/trade_exchange_page.h"

#include "app/core/utils/formatter/decimal_formatter.h"
#include "app/providers/l10n/l10n.h"
#include "app/providers/l10n/l10n_provider.h"
#include "app/providers/trade_manager.h"
#include "app/module/_main/pages/trade/trade_fonts.h"
#include "app_theme/app_theme.h"
#include "app_theme/trade_exchange_style.h"
#include "async/spawn.h"
#include "state/watch.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QScrollArea>
#include <QTextLayout>
#include <QVBoxLayout>

namespace qorvi::module::main2 {
namespace exchange {
namespace {

const theme::TradeExchangeStyle kStyle;

QString rateText(double rate) {
  const std::optional<Decimal> exact = Decimal::fromDouble(rate);
  if (!exact) return QStringLiteral("--");
  core::DecimalFormatter::Options options;
  options.floatDigits = 4;
  return core::DecimalFormatter(options).format(*exact);
}

}  // namespace

const std::vector<QString>& rateCodes() {
  static const std::vector<QString> codes{QStringLiteral("CNY"), QStringLiteral("HKD"), QStringLiteral("USD"),
                                          QStringLiteral("EUR"), QStringLiteral("GBP"), QStringLiteral("AUD"),
                                          QStringLiteral("CAD"), QStringLiteral("SGD"), QStringLiteral("YEN")};
  return codes;
}

std::vector<RateRow> rateRows(const providers::ExRateCollect& rates) {
  std::vector<RateRow> rows;
  rows.reserve(rateCodes().size());
  for (const QString& ccy : rateCodes()) {
    const auto found = rates.find(ccy);
    // A currency the answer left out keeps its row, named, without a figure.
    if (found == rates.end()) {
      rows.push_back({ccy, providers::TradeManager::exRateName(ccy), QStringLiteral("--")});
      continue;
    }
    const providers::ExRate& rate = found->second;
    rows.push_back({ccy, rate.name.isEmpty() ? providers::TradeManager::exRateName(ccy) : rate.name,
                    rateText(rate.exRate)});
  }
  return rows;
}

// Paints the header, the rows and the footnote; as high as they are.
class Content::Body final : public QWidget {
public:
  explicit Body(const std::vector<RateRow>& rows) : _rows(rows) {
    theme::AppTheme::repaintOnChange(this);
    setAttribute(Qt::WA_OpaquePaintEvent);
  }

  void relayout() {
    setFixedHeight(int(std::ceil(footerTop() + footerHeight(width()))));
    update();
  }

protected:
  void resizeEvent(QResizeEvent*) override { setFixedHeight(int(std::ceil(footerTop() + footerHeight(width())))); }

  void paintEvent(QPaintEvent*) override {
    const auto colors = theme::TradeExchangeStyle::colors(theme::AppTheme::of(this).color());
    const l10n::L10n t = l10n::L10n::of(this);
    QPainter p(this);
    p.fillRect(rect(), colors.panelBg);
    const qreal w = width();
    const qreal inner = w - 2 * kStyle.insetH;
    p.setPen(colors.headerFg);
    p.setFont(tradeFont(font(), kStyle.headerPixelSize));
    const QRectF header(kStyle.insetH, 0, inner, kStyle.headerHeight);
    p.drawText(header, Qt::AlignLeft | Qt::AlignVCenter, t.trade_exchangeCurrency());
    p.drawText(header, Qt::AlignRight | Qt::AlignVCenter, t.trade_exchangeCurrencyRef());
    const QFont nameFont = tradeFont(font(), kStyle.namePixelSize);
    const QFont rateFont = tradeFont(font(), kStyle.ratePixelSize, kStyle.rateWeight);
    for (size_t i = 0; i < _rows.size(); ++i) {
      const QRectF row(0, kStyle.headerHeight + qreal(i) * kStyle.rowHeight, w, kStyle.rowHeight);
      // Rows one, three, five … on the stripe.
      if (i % 2 == 0) p.fillRect(row, colors.stripeBg);
      const QRectF text = row.adjusted(kStyle.insetH, 0, -kStyle.insetH, 0);
      p.setPen(colors.nameFg);
      p.setFont(nameFont);
      p.drawText(text, Qt::AlignLeft | Qt::AlignVCenter, _rows[i].name);
      p.setPen(colors.rateFg);
      p.setFont(rateFont);
      p.drawText(text, Qt::AlignRight | Qt::AlignVCenter, _rows[i].rate);
    }
    p.setPen(colors.footerFg);
    p.setFont(footerFont());
    qreal y = footerTop() + kStyle.footerPadding;
    const qreal lineHeight = kStyle.footerPixelSize * kStyle.footerLineHeight;
    for (const QString& line : footerLines(inner)) {
      p.drawText(QRectF(kStyle.insetH, y, inner, lineHeight), Qt::AlignLeft | Qt::AlignVCenter, line);
      y += lineHeight;
    }
  }

private:
  [[nodiscard]] QFont footerFont() const { return tradeFont(font(), kStyle.footerPixelSize); }
  [[nodiscard]] qreal footerTop() const { return kStyle.headerHeight + qreal(_rows.size()) * kStyle.rowHeight; }
  [[nodiscard]] qreal footerHeight(qreal width) const {
    const qreal lines = qreal(footerLines(width - 2 * kStyle.insetH).size());
    return 2 * kStyle.footerPadding + lines * kStyle.footerPixelSize * kStyle.footerLineHeight;
  }

  // The footnote broken to the width, one text per line.
  [[nodiscard]] QStringList footerLines(qreal width) const {
    const QString text = l10n::L10n::of(this).trade_exchangeFootTips();
    QTextLayout layout(text, footerFont());
    layout.beginLayout();
    QStringList lines;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
      line.setLineWidth(std::max<qreal>(width, 1));
      lines << text.mid(line.textStart(), line.textLength());
    }
    layout.endLayout();
    return lines;
  }

  const std::vector<RateRow>& _rows;
};

Content::Content(std::function<void()> requestExchangeRate, providers::ExRateCollect rates, QWidget* parent)
    : QWidget(parent), _rows(rateRows(rates)) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  _scroll = new QScrollArea(this);
  _scroll->setFrameShape(QFrame::NoFrame);
  _scroll->setWidgetResizable(true);
  _scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  _body = new Body(_rows);
  _scroll->setWidget(_body);
  _scroll->viewport()->setAutoFillBackground(false);
  column->addWidget(_scroll);
  l10n::L10nProvider::shared().listen(this, [this] { _body->relayout(); });
  if (requestExchangeRate) requestExchangeRate();
}

void Content::setRates(const providers::ExRateCollect& rates) {
  _rows = rateRows(rates);
  _body->relayout();
}

}  // namespace exchange

TradeExchangePage::TradeExchangePage(QWidget* parent) : QWidget(parent) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  providers::TradeManager& trade = providers::TradeManager::shared();
  // Not awaited: the answer reaches the page as a change of the trading state.
  _content = new exchange::Content([] { async::spawn(providers::TradeManager::shared().requestExchangeRate()); },
                                   trade.exRateCollect(), this);
  column->addWidget(_content);
  state::watchNotifier(this, &trade, [this](state::ChangeNotifier&) {
    _content->setRates(providers::TradeManager::shared().exRateCollect());
  });
  theme::AppTheme::repaintOnChange(this);
}

void TradeExchangePage::paintEvent(QPaintEvent*) {
  QPainter(this).fillRect(rect(), theme::TradeExchangeStyle::colors(theme::AppTheme::of(this).color()).panelBg);
}

}  // namespace qorvi::module::main2
