// A painted month calendar for picking one day: the month's title between
// two arrows, the weekday row (Sunday first) and the day grid. Today has a
// ring, the selected day a filled circle; days outside the earliest and
// latest day are greyed and cannot be picked, and the arrows stop at the
// months that hold them.
#pragma once

#include "state/watch.h"

#include <QDate>
#include <QRectF>
#include <QWidget>

namespace qorvi::ui {

class MonthCalendar final : public QWidget {
  Q_OBJECT

public:
  explicit MonthCalendar(QWidget* parent = nullptr);

  // Either end may be invalid (open). The shown month and the selection are
  // left as they are.
  void setRange(QDate earliest, QDate latest);
  [[nodiscard]] QDate earliest() const { return _earliest; }
  [[nodiscard]] QDate latest() const { return _latest; }
  // Also shows the date's month.
  void setSelectedDate(QDate date);
  [[nodiscard]] QDate selectedDate() const { return _selected; }
  // The day marked as today; the system's date unless set.
  void setToday(QDate today);
  [[nodiscard]] QDate today() const { return _today; }

  // The first day of the month shown.
  [[nodiscard]] QDate shownMonth() const { return _month; }
  void showMonth(QDate anyDayOfMonth);
  [[nodiscard]] bool canShowPrevious() const;
  [[nodiscard]] bool canShowNext() const;
  void showPrevious();
  void showNext();

  [[nodiscard]] bool isSelectable(QDate date) const;
  // The cell of a day of the shown month; empty for another month's day.
  [[nodiscard]] QRectF dayRect(QDate date) const;
  // The shown month's day under `pos`; invalid when none.
  [[nodiscard]] QDate dateAt(QPointF pos) const;
  [[nodiscard]] QRectF previousArrowRect() const;
  [[nodiscard]] QRectF nextArrowRect() const;
  [[nodiscard]] QString title() const;

Q_SIGNALS:
  // A selectable day was clicked.
  void selectionChanged(QDate date);

protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;

private:
  [[nodiscard]] QSizeF cellSize() const;
  [[nodiscard]] int leadingBlanks() const;

  QDate _earliest;
  QDate _latest;
  QDate _selected;
  QDate _today;
  QDate _month;
  QDate _hover;
  state::WatchHandle _localeWatch;
};

}  // namespace qorvi::ui
