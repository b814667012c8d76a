#include "app/module/utils/function/records/statement_status_filter.h"

#include "app/providers/l10n/l10n.h"
#include "app/widgets/button/qorv_button.h"
#include "app/widgets/chips/button_group.h"
#include "app_theme/app_theme.h"
#include "app_theme/record_list_style.h"

#include <QPainter>

namespace qorvi::module::function {

namespace {

const theme::RecordFilterStyle& statusFilterStyle() {
  static const theme::RecordFilterStyle s;
  return s;
}

const theme::StatementListStyle& statementListStyle() {
  static const theme::StatementListStyle s;
  return s;
}

}  // namespace

QString wireValue(StatementFilterStatus type) {
  switch (type) {
    case StatementFilterStatus::day:
      return QStringLiteral("daily");
    case StatementFilterStatus::month:
      return QStringLiteral("monthly");
    case StatementFilterStatus::all:
      break;
  }
  return QStringLiteral("all");
}

QString textForm(StatementFilterStatus type) {
  switch (type) {
    case StatementFilterStatus::day:
      return QStringLiteral("StatementFilterStatus.day");
    case StatementFilterStatus::month:
      return QStringLiteral("StatementFilterStatus.month");
    case StatementFilterStatus::all:
      break;
  }
  return QStringLiteral("StatementFilterStatus.all");
}

QString statusName(StatementFilterStatus type) {
  switch (type) {
    case StatementFilterStatus::day:
      return QStringLiteral("day");
    case StatementFilterStatus::month:
      return QStringLiteral("month");
    case StatementFilterStatus::all:
      break;
  }
  return QStringLiteral("all");
}

// A month's band in the page background colour.
ui::GroupListItemPtr statementMonthHeader(const QString& month) {
  const theme::StatementListStyle& s = statementListStyle();
  return std::make_shared<ui::PaintedGroupItem>(s.headerHeight, [month](QPainter& p, const QRect& rect, const QWidget& list) {
    const theme::StatementListStyle& st = statementListStyle();
    const theme::CustomColor& c = theme::AppTheme::of(&list).color();
    p.fillRect(rect, c.background);
    QFont font = list.font();
    font.setPixelSize(st.headerPx);
    p.setFont(font);
    p.setPen(c.secondaryText);
    p.drawText(rect.adjusted(st.headerInsetH, 0, -st.headerInsetH, 0), Qt::AlignVCenter | Qt::AlignLeft, month);
  });
}

StatusFilter::StatusFilter(StatementFilterStatus type, OnChanged onChanged, QWidget* parent)
    : QWidget(parent), _type(type), _onChanged(std::move(onChanged)) {
  setObjectName(QStringLiteral("statementStatusFilter"));
  const theme::RecordFilterStyle& s = statusFilterStyle();
  const QStringList labels = titles();
  QVector<ui::ButtonConfig> chips;
  for (int i = 0; i < 3; ++i) chips.push_back({labels[i], textForm(kStatementFilterStatuses[i]), s.chipPx, std::nullopt});
  ui::ButtonGroup::Options group;
  group.onChanged = [this](const QString& value) {
    for (StatementFilterStatus t : kStatementFilterStatuses) {
      if (textForm(t) == value) choose(t);
    }
  };
  group.selected = textForm(_type);
  group.chips = std::move(chips);
  group.columns = 3;
  group.horizontalGap = s.chipGap;
  group.cellRatio = s.statementChipRatio;
  _group = new ui::ButtonGroup(std::move(group), this);
  const l10n::L10n texts = l10n::L10n::of(parent);
  ui::QORVButton::Options reset;
  reset.text = texts.tradePage_reset();
  reset.textColor = ui::ThemedColor::named(theme::ColorType::primary);
  reset.border = ui::QORVButton::Border{ui::ThemedColor::named(theme::ColorType::primary), 1};
  reset.height = s.buttonHeight;
  reset.onTap = [this] { this->reset(); };
  _reset = new ui::QORVButton(std::move(reset), this);
  ui::QORVButton::Options confirm;
  confirm.text = texts.selfTab_groupManageDialogSubmit();
  confirm.textColor = ui::ThemedColor::named(theme::ColorType::buttonText);
  confirm.backgroundColor = ui::ThemedColor::named(theme::ColorType::primary);
  confirm.height = s.buttonHeight;
  confirm.onTap = [this] { this->confirm(); };
  _confirm = new ui::QORVButton(std::move(confirm), this);
  theme::AppTheme::repaintOnChange(this);
}

QStringList StatusFilter::titles() const {
  const l10n::L10n texts = l10n::L10n::of(this);
  return {texts.trade_statement_all_statement(), texts.trade_statement_day(), texts.trade_statement_month()};
}

void StatusFilter::choose(StatementFilterStatus type) {
  _type = type;
  _group->setSelected(textForm(type));
}

void StatusFilter::reset() { choose(StatementFilterStatus::all); }

void StatusFilter::confirm() {
  if (_onChanged) _onChanged(_type, titles()[int(_type)]);
}

int StatusFilter::heightForWidth(int width) const {
  const theme::RecordFilterStyle& s = statusFilterStyle();
  const int inner = std::max(0, width - 2 * s.panelInset);
  return s.panelInset + s.captionPx + s.captionGap + _group->heightForWidth(inner) + s.buttonTop + s.buttonHeight +
         s.panelInset;
}

QSize StatusFilter::sizeHint() const { return {375, heightForWidth(375)}; }

void StatusFilter::resizeEvent(QResizeEvent*) { place(); }

void StatusFilter::place() {
  const theme::RecordFilterStyle& s = statusFilterStyle();
  const int inner = std::max(0, width() - 2 * s.panelInset);
  int y = s.panelInset + s.captionPx + s.captionGap;
  const int groupHeight = _group->heightForWidth(inner);
  _group->setGeometry(s.panelInset, y, inner, groupHeight);
  y += groupHeight + s.buttonTop;
  // Reset and confirm share the row 1 : 2.
  const int room = std::max(0, inner - s.buttonGap);
  const int resetWidth = room / 3;
  _reset->setGeometry(s.panelInset, y, resetWidth, s.buttonHeight);
  _confirm->setGeometry(s.panelInset + resetWidth + s.buttonGap, y, room - resetWidth, s.buttonHeight);
}

void StatusFilter::paintEvent(QPaintEvent*) {
  const theme::RecordFilterStyle& s = statusFilterStyle();
  const theme::CustomColor& c = theme::AppTheme::of(this).color();
  QPainter p(this);
  p.fillRect(rect(), c.contentBackground);
  QFont font = this->font();
  font.setPixelSize(s.captionPx);
  p.setFont(font);
  p.setPen(c.secondaryText);
  p.drawText(QRect(s.panelInset, s.panelInset, width() - 2 * s.panelInset, s.captionPx + 2), Qt::AlignLeft | Qt::AlignVCenter,
             l10n::L10n::of(this).trade_statement_day_or_month());
  // The thin line above the buttons.
  const int lineY = _reset->geometry().top() - s.buttonTop / 2;
  p.setPen(QPen(c.primaryDivider, s.lineWidth));
  p.drawLine(QPointF(s.panelInset, lineY), QPointF(width() - s.panelInset, lineY));
}

}  // namespace qorvi::module::function
