#include "app/module/quotes/pages/self_select/corporate_actions_page.h"

#include "app/core/utils/formatter/amount_formatter.h"
#include "app/core/utils/formatter/decimal_formatter.h"
#include "app/core/utils/formatter/percent_formatter.h"
#include "app/module/quotes/pages/self_select/corporate_actions_view_model.h"
#include "app/module/quotes/pages/self_select/f10_table_item.h"
#include "app/module/utils/tables/common_card/empty_widget.h"
#include "app/providers/l10n/l10n.h"
#include "app/widgets/status/status_container.h"
#include "app/widgets/table/qorv_table.h"
#include "clock/clock.h"

#include <QVBoxLayout>

namespace qorvi::module::quotes {

namespace {

struct Column {
  QString title;
  qreal width;
  Qt::Alignment header;
  Qt::Alignment cell;
};

std::optional<double> numberOf(const Json& row, const char* key) {
  const auto it = row.is_object() ? row.find(key) : row.end();
  if (!row.is_object() || it == row.end() || !it->is_number()) return std::nullopt;
  return it->get<double>();
}

QString orDash(const QString& text) { return text.isEmpty() ? QStringLiteral("--") : text; }
QString orToday(const QString& text) { return text.isEmpty() ? f10Today() : f10Date(text); }
QString missingAsDash(const Json& row, const char* key) {
  const auto it = row.is_object() ? row.find(key) : row.end();
  return !row.is_object() || it == row.end() || it->is_null() ? QStringLiteral("--") : f10Text(row, key);
}

table::QorvTableConfig configOf(const CorporateActionsViewModel& model, const QWidget* context, const std::vector<Column>& columns,
                                qreal rowHeight, std::function<QString(const Json& row, int column)> text) {
  const theme::F10Style style = theme::F10Style::of(context);
  table::QorvTableOptions o = f10TableOptions(style, rowHeight);
  QPointer<const CorporateActionsViewModel> vm(&model);
  for (int c = 0; c < int(columns.size()); ++c) {
    const Column col = columns[std::size_t(c)];
    o.columns.push_back(f10Column(
        col.width, [col, style] { return F10TableItem::header(col.title, col.header, style); },
        [vm, c, col, style, text](int row) {
          return vm && row < vm->rowCount() ? F10TableItem::cell(text(vm->rows()[std::size_t(row)], c), col.cell, style)
                                            : table::GridCell();
        }));
  }
  o.rowCount = model.rowCount();
  o.needBorderTop = true;
  o.needBorderLeft = true;
  return table::QorvTableConfig(std::move(o));
}

}  // namespace

QString f10Date(const QString& text) {
  // The records write "2024-03-20", perhaps with a time after it.
  const QDate date = QDate::fromString(text.left(10), QStringLiteral("yyyy-MM-dd"));
  return date.isValid() ? date.toString(QStringLiteral("yyyy/MM/dd")) : text;
}

QString f10Today() {
  return clock::defaultClock().nowUtc().toLocalTime().date().toString(QStringLiteral("yyyy/MM/dd"));
}

CorporateActionsPage::CorporateActionsPage(CorporateActionsViewModel* model, qreal areaWidth, Config config, QWidget* parent)
    : QWidget(parent), _areaWidth(areaWidth) {
  const theme::F10Style style = theme::F10Style::of(this);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(int(style.contentPadding), int(style.contentPadding), 0, 0);
  ui::StatusContainer::Options options;
  options.controller = model->statusController();
  options.onLoad = [m = QPointer<CorporateActionsViewModel>(model)](QWidget*) { return f10Refresh(m); };
  options.builder = [config, model](QWidget* p, const ui::StatusExtDataPtr&) -> QWidget* {
    auto* t = f10Table(config(p), p);
    model->listen(t, [t, config] { t->setConfig(config(t)); });
    return t;
  };
  options.emptyBuilder = [](QWidget* p, const ui::StatusExtDataPtr&) -> QWidget* { return new EmptyWidget(p); };
  options.errorBuilder = [](QWidget* p, const ui::StatusExtDataPtr&) -> QWidget* { return new QWidget(p); };
  _status = new ui::StatusContainer(std::move(options), this);
  _status->setFixedWidth(int(areaWidth));
  column->addWidget(_status, 1, Qt::AlignLeft);
}

table::QorvTable* CorporateActionsPage::table() const { return qobject_cast<table::QorvTable*>(_status->view()); }

QString ProfitPayoutPage::cellText(const Json& row, int column) {
  switch (column) {
    case 0:
      return orToday(f10Text(row, "reportDate"));
    case 1:
      return orDash(f10Text(row, "plan").remove(QStringLiteral("<br>")));
    case 2:
      return f10Text(row, "eventProgress");
    case 3:
      return f10Date(f10Text(row, "recordDate"));
    case 4:
      return f10Date(f10Text(row, "exDate"));
    default:
      return f10Date(missingAsDash(row, "paymentDate"));
  }
}

table::QorvTableConfig ProfitPayoutPage::tableConfig(const CorporateActionsViewModel& model, const QWidget* context) {
  const l10n::L10n t = l10n::L10n::of(context);
  const Qt::Alignment left = Qt::AlignLeft;
  table::QorvTableConfig config = configOf(model, context,
                                           {{t.quotes_profiles_brief_declaration_date(), 88, left, left},
                                            {t.quotes_profiles_brief_appor_project(), 232, left, left},
                                            {t.quotes_profiles_brief_thing_plan(), 88, left, left},
                                            {t.quotes_profiles_brief_share_register_date(), 88, left, left},
                                            {t.quotes_profiles_brief_ex_all_date(), 88, left, left},
                                            {t.quotes_profiles_brief_payable_date(), 88, left, left}},
                                           kRowHeight, &cellText);
  config.needBorderBottom = true;
  return config;
}

ProfitPayoutPage::ProfitPayoutPage(ProfitPayoutViewModel* model, QWidget* parent)
    : CorporateActionsPage(model, kAreaWidth, [model](const QWidget* c) { return tableConfig(*model, c); }, parent) {}

QString CompanyBuyPage::cellText(const Json& row, int column) {
  static const core::AmountFormatter amount = core::AmountFormatter::turnover();
  static const core::DecimalFormatter price(core::DecimalFormatter::Options{.floatDigits = 2, .keepTailZero = true});
  static const core::PercentFormatter percent(core::PercentFormatter::PercentOptions{.mulFactor = false, .withSymbol = false});
  const auto amountOf = [&](const char* key) {
    const std::optional<double> v = numberOf(row, key);
    return v ? amount.format(v) : QStringLiteral("--");
  };
  const auto priceOf = [&](const char* key) {
    const std::optional<double> v = numberOf(row, key);
    return v ? price.format(v) : QStringLiteral("--");
  };
  switch (column) {
    case 0:
      return f10Date(f10Text(row, "tradeDate"));
    case 1:
      return amountOf("purchasedNumber");
    case 2:
      return amountOf("totalAmountPaid");
    case 3:
      return priceOf("highestPaidPerShare");
    case 4:
      return priceOf("lowestPaidPerShare");
    case 5:
      return amountOf("purchasedSinceResolution");
    default: {
      const std::optional<double> v = numberOf(row, "purchasedRateSinceResolution");
      return v ? percent.format(v) : QStringLiteral("--");
    }
  }
}

table::QorvTableConfig CompanyBuyPage::tableConfig(const CompanyBuyViewModel& model, const QWidget* context) {
  const l10n::L10n t = l10n::L10n::of(context);
  const Qt::Alignment left = Qt::AlignLeft;
  const Qt::Alignment right = Qt::AlignRight;
  std::vector<Column> columns{{t.quotes_profiles_brief_buy_date(), 88, left, left},
                              {t.quotes_profiles_brief_num_stock(), 88, right, right},
                              {t.quotes_profiles_brief_money_gb(), 88, right, right},
                              {t.quotes_profiles_brief_max_price(), 88, right, right},
                              {t.quotes_profiles_brief_min_price(), 88, right, right}};
  if (model.isHongKong()) {
    columns.push_back({t.quotes_profiles_brief_add_buy_share_num(), 120, right, right});
    columns.push_back({t.quotes_profiles_brief_add_buy_num_proportion(), 140, right, right});
  }
  table::QorvTableConfig config = configOf(model, context, columns, kRowHeight, &cellText);
  config.pinColumnCount = 1;
  return config;
}

CompanyBuyPage::CompanyBuyPage(CompanyBuyViewModel* model, QWidget* parent)
    : CorporateActionsPage(model, model->isHongKong() ? kHongKongWidth : kOtherWidth,
                           [model](const QWidget* c) { return tableConfig(*model, c); }, parent) {}

QString SplitJointPage::cellText(const Json& row, int column) {
  switch (column) {
    case 0:
      return orToday(f10Text(row, "reportDate"));
    case 1:
      return f10Date(f10Text(row, "exDate"));
    case 2:
      return f10Text(row, "splitRatio");
    case 3:
      return f10Text(row, "splitType");
    default:
      return missingAsDash(row, "eventProgress");
  }
}

table::QorvTableConfig SplitJointPage::tableConfig(const CorporateActionsViewModel& model, const QWidget* context) {
  const l10n::L10n t = l10n::L10n::of(context);
  const Qt::Alignment left = Qt::AlignLeft;
  table::QorvTableConfig config = configOf(model, context,
                                           {{t.quotes_profiles_brief_declaration_date(), 88, left, left},
                                            {t.quotes_profiles_brief_ex_all_date(), 88, left, Qt::AlignRight},
                                            {t.quotes_profiles_brief_allot_ratio(), 320, left, left},
                                            {t.quotes_profiles_brief_project_expain(), 88, left, left},
                                            {t.quotes_profiles_brief_thing_plan(), 88, left, left}},
                                           kRowHeight, &cellText);
  config.needBorderBottom = true;
  return config;
}

SplitJointPage::SplitJointPage(SplitJointViewModel* model, QWidget* parent)
    : CorporateActionsPage(model, kAreaWidth, [model](const QWidget* c) { return tableConfig(*model, c); }, parent) {}

namespace {

template <class Container, class ViewModel, class Page>
void buildAction(Container* self, ViewModel*& model, Page*& page, profiles::ProfilesPageModel& pageModel, quote::QuoteModel quote) {
  model = new ViewModel(pageModel, std::move(quote), self);
  auto* column = new QVBoxLayout(self);
  column->setContentsMargins(0, 0, 0, 0);
  page = new Page(model, self);
  column->addWidget(page);
}

}  // namespace

ProfitPayoutContainer::ProfitPayoutContainer(profiles::ProfilesPageModel& pageModel, quote::QuoteModel quote, QWidget* parent)
    : QWidget(parent) {
  buildAction(this, _model, _page, pageModel, std::move(quote));
}

CompanyBuyContainer::CompanyBuyContainer(profiles::ProfilesPageModel& pageModel, quote::QuoteModel quote, QWidget* parent)
    : QWidget(parent) {
  buildAction(this, _model, _page, pageModel, std::move(quote));
}

SplitJointContainer::SplitJointContainer(profiles::ProfilesPageModel& pageModel, quote::QuoteModel quote, QWidget* parent)
    : QWidget(parent) {
  buildAction(this, _model, _page, pageModel, std::move(quote));
}

}  // namespace qorvi::module::quotes
