#include "app/module/utils/tables/table/order_date_row.h"

#include "app/module/utils/tables/calendar_date/calendar_date.h"
#include "app/providers/l10n/l10n.h"
#include "app/widgets/chips/trade_radio_group.h"
#include "app_theme/app_theme.h"
#include "app_theme/styles.h"

#include <QHBoxLayout>
#include <QLabel>

namespace qorvi::module::tables {

OrderDateRow::OrderDateRow(Config config, const QDateTime& start, const QDateTime& end, QWidget* parent)
    : QWidget(parent), _config(std::move(config)) {
  setAutoFillBackground(false);
  _row = new QHBoxLayout(this);
  _row->setContentsMargins(0, 0, 0, 0);
  _row->setSpacing(_config.gap);
  _start = new CalendarDate(CalendarDate::Config{.selectedDate = start.date(),
                                                 .latestDate = end,
                                                 .onDateChanged = [this](const QDateTime& day) {
                                                   if (_config.onStart) _config.onStart(day);
                                                 }});
  _end = new CalendarDate(CalendarDate::Config{.selectedDate = end.date(),
                                               .earliestDate = start,
                                               .onDateChanged = [this](const QDateTime& day) {
                                                 if (_config.onEnd) _config.onEnd(day);
                                               }});
  _to = new QLabel;
  _row->addSpacing(int(theme::AppTheme::of(this).styles().orderCard.controlGap));
  _row->addWidget(_start);
  _row->addWidget(_to);
  _row->addWidget(_end);
}

void OrderDateRow::sync(const QStringList& presets, int selected, const QDateTime& start, const QDateTime& end) {
  if (!_presets || _presets->labels() != presets || _presets->selectedIndex() != selected) {
    auto* group = new ui::TradeRadioGroup(selected, presets, [this](int index, const QString& label) {
      if (_config.onPreset) _config.onPreset(index, label);
    });
    group->setObjectName(_config.presetsName);
    if (_presets) {
      _row->replaceWidget(_presets, group);
      _presets->deleteLater();
    } else {
      _row->insertWidget(0, group);
    }
    _presets = group;
  }
  _start->setSelectedDate(start.date());
  _start->setLatestDate(end);
  _end->setSelectedDate(end.date());
  _end->setEarliestDate(start);
  const theme::OrderCardStyle& st = theme::AppTheme::of(this).styles().orderCard;
  QFont font = _to->font();
  font.setPixelSize(st.dateTextPixelSize);
  _to->setFont(font);
  QPalette palette = _to->palette();
  palette.setColor(QPalette::WindowText, st.dateTextFg);
  _to->setPalette(palette);
  _to->setText(l10n::L10n::of(this).function_history_order_to());
  resize(sizeHint());
}

}  // namespace qorvi::module::tables
