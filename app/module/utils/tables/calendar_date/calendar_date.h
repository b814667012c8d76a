// The small date field of the history date strips: a bordered box with the
// calendar glyph and the date as "yyyy/MM/dd". A click opens a month
// calendar in a pop-over below the field (above it near the window's
// bottom); a picked day applies on "确定" or when the pop-over is closed from
// outside, and "取消" drops it. A pick applies once: it is forgotten when
// applied or cancelled, so a later outside close cannot apply it again.
#pragma once

#include "app/widgets/overlay/overlay_entry.h"
#include "state/watch.h"

#include <QDate>
#include <QDateTime>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

namespace qorvi::ui {
class MonthCalendar;
}

namespace qorvi::module {

class CalendarDatePanel;

class CalendarDate final : public QWidget {
  Q_OBJECT

public:
  inline static const QDate kDefaultEarliest{2010, 1, 1};
  inline static const QString kFormat = QStringLiteral("yyyy/MM/dd");

  struct Config {
    QDate selectedDate;
    // 2010-01-01 when absent.
    std::optional<QDateTime> earliestDate;
    // Now when absent.
    std::optional<QDateTime> latestDate;
    // The picked day, local midnight.
    std::function<void(const QDateTime&)> onDateChanged;
  };

  explicit CalendarDate(Config config, QWidget* parent = nullptr);
  ~CalendarDate() override;

  // What the caller shows now (a rebuild in the caller's terms).
  void setSelectedDate(QDate date);
  void setEarliestDate(std::optional<QDateTime> earliest);
  void setLatestDate(std::optional<QDateTime> latest);

  [[nodiscard]] QDate currentDate() const { return _currentDate; }
  [[nodiscard]] std::optional<QDate> pendingDate() const { return _pendingDate; }
  [[nodiscard]] QDate earliestDay() const;
  [[nodiscard]] QDate latestDay() const;
  [[nodiscard]] QString text() const { return _currentDate.toString(kFormat); }

  // Opens the pop-over (what a click does); nothing before the field is laid out.
  void openPicker();
  [[nodiscard]] bool isPickerOpen() const;
  [[nodiscard]] CalendarDatePanel* panel() const { return _panel; }
  // Where the pop-over's top-left goes, in window coordinates.
  [[nodiscard]] QPointF popoverOffset() const;

  // The panel's actions.
  void pick(QDate date);
  void confirm();
  void cancel();

  [[nodiscard]] QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

private:
  void apply();
  void closedFromOutside(quint64 opening);
  void removePopover();

  Config _config;
  QDate _currentDate;
  std::optional<QDate> _pendingDate;
  overlay::OverlayEntryPtr _entry;
  QPointer<CalendarDatePanel> _panel;
  // Each opening; a dismiss of an earlier one is ignored.
  quint64 _opening = 0;
  bool _open = false;
};

// The pop-over: the month calendar over "确定" and "取消".
class CalendarDatePanel final : public QWidget {
  Q_OBJECT

public:
  CalendarDatePanel(CalendarDate& field, QWidget* parent = nullptr);

  [[nodiscard]] ui::MonthCalendar* calendar() const { return _calendar; }
  [[nodiscard]] QRectF okRect() const;
  [[nodiscard]] QRectF cancelRect() const;

protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

private:
  QPointer<CalendarDate> _field;
  ui::MonthCalendar* _calendar;
  state::WatchHandle _localeWatch;
};

}  // namespace qorvi::module
