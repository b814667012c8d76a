#include "app/module/main/pages/asset/assert_equivalence.h"

#include "app/module/main/pages/asset/figure_table.h"
#include "app/module/utils/tables/common_card/switch_currency_container.h"
#include "app/providers/l10n/l10n.h"
#include "app/providers/trade_manager.h"
#include "app_theme/app_theme.h"
#include "app_theme/asset_page_style.h"
#include "app_theme/icon_glyph.h"
#include "async/spawn.h"

#include <QPainter>

namespace qorvi::module::main {

namespace {

theme::AssetTableStyle tableStyle(const QWidget* w) { return assetStyles(w).table; }

l10n::L10n texts(const QWidget* context) { return context ? l10n::L10n::of(context) : l10n::L10n::load(QLocale()); }

}  // namespace

// The title and its small drop-down arrow; the switch around it opens the menu.
class AssertEquivalence::Title final : public QWidget {
public:
  explicit Title(QWidget* parent) : QWidget(parent) { setCursor(Qt::PointingHandCursor); }
  QString text;

protected:
  void paintEvent(QPaintEvent*) override {
    const theme::AssetTableStyle st = tableStyle(this);
    QPainter p(this);
    QFont f = font();
    f.setPixelSize(st.titlePixelSize);
    p.setFont(f);
    p.setPen(st.titleFg);
    const qreal textWidth = QFontMetricsF(f).horizontalAdvance(text);
    p.drawText(QRectF(st.cellPadding, 0, width(), height()), Qt::AlignVCenter | Qt::AlignLeft, text);
    theme::paintIconGlyph(p, QRectF(st.cellPadding + textWidth + 2, 0, st.arrowSize + 4, height()), 0xE67B,
                          st.arrowSize, st.labelFg, QStringLiteral("redirodoro"));
  }
};

AssertEquivalence::AssertEquivalence(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("assertEquivalence"));
  const theme::AssetTableStyle st = tableStyle(this);
  _titleView = new Title(nullptr);
  _switch = new SwitchCurrencyContainer(_titleView, core::CurrencyType::HKD, [](core::CurrencyType currency) {
    async::spawn(providers::TradeManager::shared().switchMainCurrency(currency));
  }, this);
  _switch->setGeometry(0, int(st.lineWidth), int(st.labelWidth + st.valueWidth), int(st.titleBarHeight));
  setFixedWidth(int(st.labelWidth + st.valueWidth));
  setFigures(AssetFigures{}, false);
  theme::AppTheme::repaintOnChange(this);
}

QString AssertEquivalence::title(const AssetFigures& figures, const QWidget* context) {
  return texts(context).quotes_profiles_brief_equal_all_asset() + u'(' + providers::currencyText(figures.currency) + u')';
}

std::vector<AssertEquivalence::Row> AssertEquivalence::rows(const AssetFigures& f, const QWidget* context) {
  const l10n::L10n t = texts(context);
  const providers::TradeMainAssets& m = f.mainAssets;
  // The market values are the main assets' own: the live totals carry no
  // separate stock and fund values.
  std::vector<Row> rows{{t.mineTab_largest_buy_power(), formatAmount(m.purchasingPower)},
                        {t.tradeTab_available_cash(), formatAmount(m.cashOnFlow)},
                        {t.tradeTab_frozen_cash(), formatAmount(m.cashOnHold)},
                        {t.assetDetail_stockMarketValue(), formatAmount(m.secMktValue)},
                        {t.assetDetail_fundMarketValue(), formatAmount(m.fundMktValue, core::NumberOmitMode::floor)},
                        {t.assetDetail_creditLimit(), formatAmount(m.creditLimit)}};
  if (f.margin) {
    rows.push_back({t.assetDetail_marginValue(), formatAmount(m.marginableValue)});
    rows.push_back({t.assetDetail_marginRisk(), formatAmount(m.marginRisk) + u'%'});
    rows.push_back({t.assetDetail_marginLimit(), formatAmount(m.maxExposure)});
  }
  return rows;
}

void AssertEquivalence::setFigures(const AssetFigures& figures, bool hidden) {
  std::vector<Row> shown = rows(figures, this);
  const FigureMask mask = figureMask(figures.signedIn, hidden);
  for (Row& r : shown) r.value = maskedFigure(r.value, mask);
  _title = title(figures, this);
  _switch->setCurrency(figures.currency);
  if (_titleView->text != _title) {
    _titleView->text = _title;
    _titleView->update();
  }
  const theme::AssetTableStyle st = tableStyle(this);
  const int height = int(st.lineWidth + st.titleBarHeight + shown.size() * (st.rowHeight + st.lineWidth));
  if (shown != _rows) {
    _rows = std::move(shown);
    update();
  }
  setFixedHeight(height);
}

void AssertEquivalence::paintEvent(QPaintEvent*) {
  const theme::AssetTableStyle st = tableStyle(this);
  QPainter p(this);
  paintFigureLine(p, st, 0, 0, width());
  const qreal top = st.lineWidth + st.titleBarHeight;
  for (int i = 0; i < int(_rows.size()); ++i) {
    const QRectF row = figureRowRect(st, 0, top, i);
    paintFigureRow(p, st, row, i % 2 == 1, _rows[i].label, &_rows[i].value, this, _texts);
  }
}

}  // namespace qorvi::module::main
