#include "app/module/utils/finance/baobiao_form.h"

#include "app/core/utils/formatter/amount_formatter.h"
#include "app/core/utils/formatter/percent_formatter.h"
#include "app/module/utils/quotes/quote_window_openers.h"
#include "app/providers/l10n/l10n.h"
#include "app/quote/cache/cache_manager.h"
#include "app_theme/app_theme.h"
#include "app_theme/icon_glyph.h"
#include "async/spawn.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace qorvi::module::finance {

namespace {

constexpr int kTitleHeight = 40;

// The title row: bold title, forward arrow; one tap target.
class TitleRow final : public QWidget {
public:
  TitleRow(QString text, std::function<void()> onTap, QWidget* parent)
      : QWidget(parent), _text(std::move(text)), _onTap(std::move(onTap)) {
    setFixedHeight(kTitleHeight);
    setCursor(Qt::PointingHandCursor);
    (void)theme::AppTheme::repaintOnChange(this);
  }
  [[nodiscard]] const QString& text() const { return _text; }

protected:
  void paintEvent(QPaintEvent*) override {
    const theme::CustomColor& c = theme::AppTheme::of(this).color();
    QPainter p(this);
    QFont f = font();
    f.setPixelSize(13);
    f.setWeight(QFont::Bold);
    p.setFont(f);
    p.setPen(c.primaryText);
    p.drawText(rect(), Qt::AlignLeft | Qt::AlignVCenter, _text);
    theme::paintIconGlyph(p, QRectF(width() - 16, (height() - 16) / 2.0, 16, 16), theme::glyph::forward, 16,
                          c.secondaryText);
  }
  void mouseReleaseEvent(QMouseEvent* event) override {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && _onTap) _onTap();
  }

private:
  QString _text;
  std::function<void()> _onTap;
};

}  // namespace

_SimpleTableBody::_SimpleTableBody(QWidget* parent) : QWidget(parent) {
  (void)theme::AppTheme::repaintOnChange(this);
}

void _SimpleTableBody::setItems(std::vector<_DataItem> items, ReportType type) {
  _items = std::move(items);
  _type = type;
  updateGeometry();
  update();
}

QString _SimpleTableBody::reportTypeText() const {
  const l10n::L10n t{};
  if (_type == ReportType::Year) return t.marketTab_statement_year();
  if (_type == ReportType::HalfYear) return t.marketTab_statement_half_year();
  return t.marketTab_statement_quarter();
}

std::array<QString, 3> _SimpleTableBody::rowTexts(int index) const {
  const _DataItem& item = _items.at(static_cast<std::size_t>(index));
  return {item.label, core::PercentFormatter::rawPercent().format(item.yoy), core::AmountFormatter().format(item.value)};
}

QSize _SimpleTableBody::sizeHint() const { return {320, kRowHeight * (1 + static_cast<int>(_items.size()))}; }

void _SimpleTableBody::paintEvent(QPaintEvent*) {
  const theme::CustomColor& c = theme::AppTheme::of(this).color();
  QPainter p(this);
  QFont f = font();
  f.setPixelSize(12);
  p.setFont(f);
  const int valueLeft = width() - kValueWidth;
  const int yoyLeft = valueLeft - kYoyWidth;
  auto row = [&](int y, const QString& a, const QString& b, const QString& d, const QColor& colour) {
    p.setPen(colour);
    p.drawText(QRect(0, y, yoyLeft, kRowHeight), Qt::AlignLeft | Qt::AlignVCenter,
               QFontMetrics(f).elidedText(a, Qt::ElideRight, yoyLeft - 4));
    p.drawText(QRect(yoyLeft, y, kYoyWidth, kRowHeight), Qt::AlignRight | Qt::AlignVCenter, b);
    p.drawText(QRect(valueLeft, y, kValueWidth, kRowHeight), Qt::AlignRight | Qt::AlignVCenter, d);
  };
  const l10n::L10n t{};
  row(0, t.marketTab_content(), t.marketTab_compare_with_last(), reportTypeText(), c.tertiaryText);
  for (int i = 0; i < static_cast<int>(_items.size()); ++i) {
    const auto texts = rowTexts(i);
    row((i + 1) * kRowHeight, texts[0], texts[1], texts[2], c.primaryText);
  }
}

_SimpleTable::_SimpleTable(QString title, std::function<void()> retry, std::function<void()> onOpen, QWidget* parent)
    : QWidget(parent) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  _title = new TitleRow(std::move(title), std::move(onOpen), this);
  column->addWidget(_title);
  _body = new _SimpleTableBody(this);
  _area = new LoadStatusView(LoadStatus::loading, _body, {.retry = std::move(retry)}, this);
  column->addWidget(_area);
}

void _SimpleTable::setData(std::vector<_DataItem> items, ReportType type, LoadStatus status) {
  _body->setItems(std::move(items), type);
  _area->setStatus(status);
}

std::vector<_DataItem> BaobiaoForm::incomeItems(const Income& r) {
  const l10n::L10n t{};
  return {{t.marketTab_general_income(), r.operatingIncomeGrowth, r.operatingIncome},
          {t.marketTab_gross_profit(), r.grossProfitYoY, r.grossProfit},
          {t.marketTab_gross_profit_rate(), r.grossProfitMarginYoY, r.grossProfitMargin},
          {t.marketTab_ebitda(), r.ebitdaYoY, r.ebitda},
          {t.marketTab_ebitda_rate(), r.ebitdaMarginYoY, r.ebitdaMargin},
          {t.marketTab_net_income(), r.netProfitYoY, r.netProfit},
          {t.marketTab_net_profit_ratio(), r.netIncomeRatioYoY, r.netIncomeRatio},
          {t.marketTab_roa(), r.returnOnTotalAssetsYoY, r.returnOnTotalAssets},
          {t.marketTab_roe(), r.returnOnEquityYoY, r.returnOnEquity},
          {t.marketTab_earnings_per_share(), r.basicEpsYoY, r.basicEPS}};
}

std::vector<_DataItem> BaobiaoForm::balanceItems(const Balance& r) {
  const l10n::L10n t{};
  return {{t.marketTab_total_current_assets(), r.totalCurrentAssetsYoY, r.totalCurrentAssets},
          {t.marketTab_total_current_liabilities(), r.totalCurrentLiabilitiesYoY, r.totalCurrentLiabilities},
          {t.marketTab_liquidity_ratio(), r.currentRatioYoY, r.currentRatio},
          {t.marketTab_total_assets(), r.totalAssetsYoY, r.totalAssets},
          {t.marketTab_total_liabilities(), r.totalLiabilitiesYoY, r.totalLiabilities},
          {t.marketTab_ratio_of_liabilities(), r.debtAssetRatioYoY, r.debtAssetRatio},
          {t.marketTab_total_equity(), r.totalEquityYoY, r.totalEquity}};
}

std::vector<_DataItem> BaobiaoForm::cashItems(const Cash& r) {
  const l10n::L10n t{};
  return {{t.marketTab_net_cash_flow_operating(), r.netCashFromOperatingYoY, r.netCashFromOperating},
          {t.marketTab_net_cash_flow_investment(), r.netCashFromInvestingYoY, r.netCashFromInvesting},
          {t.marketTab_net_cash_flow_financing(), r.netCashFromFinancingYoY, r.netCashFromFinancing},
          {t.marketTab_net_cash_flow(), r.netIncreaseInCashYoY, r.netIncreaseInCash}};
}

BaobiaoForm::BaobiaoForm(FinanceModel* model, QString symbol, QWidget* parent)
    : QWidget(parent), _model(model), _symbol(std::move(symbol)) {
  const l10n::L10n t{};
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(12, 0, 12, 12);
  column->setSpacing(12);
  const QString titles[] = {t.marketTab_income_statement(), t.marketTab_balance_sheet(),
                            t.marketTab_cash_flow_statement()};
  for (int i = 0; i < 3; ++i) {
    const auto which = static_cast<Table>(i);
    _tables[static_cast<std::size_t>(i)] = new _SimpleTable(
        titles[i],
        [this, which] {
          if (!_model) return;
          if (which == income) async::spawn(_model->fetchIncome(_symbol));
          if (which == balance) async::spawn(_model->fetchBalance(_symbol));
          if (which == cash) async::spawn(_model->fetchCash(_symbol));
        },
        [this, which] { open(which); }, this);
    column->addWidget(_tables[static_cast<std::size_t>(i)]);
  }
  refresh();
}

void BaobiaoForm::open(Table which) const {
  const quote::QuoteModelPtr quote = quote::CacheManager::shared().getQuoteModel(_symbol);
  QuoteWindowOpeners::f10(quote ? quote->toJson() : Json::object(), 1, static_cast<int>(which));
}

void BaobiaoForm::refresh() {
  if (!_model) return;
  const _State& s = _model->states();
  _tables[income]->setData(incomeItems(s.getFirstIncome()), s.incomeReportType.value(), s.incomeStatus.value());
  _tables[balance]->setData(balanceItems(s.getFirstBalance()), s.balanceReportType.value(), s.balanceStatus.value());
  _tables[cash]->setData(cashItems(s.getFirstCash()), s.cashReportType.value(), s.cashStatus.value());
}

}  // namespace qorvi::module::finance
