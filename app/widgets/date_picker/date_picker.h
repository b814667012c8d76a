// The date-range sheet of the list filters (order history, statements): four
// quick choices, the start and end texts over a year / month / day wheel, and
// reset and confirm. The wheel edits one end at a time, the one last tapped.
// What the user chose reaches the caller only through onConfirm; a tap
// outside the sheet closes it without calling back.
//
// "Today" is the Hong Kong date on the process clock when the sheet opens:
// the lists are the broker's Hong Kong days, and a sheet opened after
// midnight must end its range, its wheel and its quick choices on the new day.
#pragma once

#include "utils/enum_support.h"

#include <QCoro/QCoroTask>
#include <QDate>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>

namespace qorvi::ui {

class ButtonGroup;
class DatePickerWidget;

// Which end of the range the wheel edits.
QORVI_ENUM(TimeType, selectStart, selectEnd);

// The quick choice the range matches; `today` (today to today) marks none.
QORVI_ENUM(TimeSpanStatus, all, today, oneWeek, oneMonth, threeMonth);

class DatePicker final : public QWidget {
  Q_OBJECT

public:
  inline static const QString kEarliest = QStringLiteral("2010-01-01");
  inline static const QString kFormat = QStringLiteral("yyyy-MM-dd");

  struct Options {
    // "yyyy-MM-dd"; a text that does not parse counts as the full range's end.
    QString startDate;
    QString endDate;
    // The four quick-choice labels: all, one week, one month, three months.
    QStringList titles;
    std::function<void(const QString& startDate, const QString& endDate, const QString& dateTitle)> onConfirm;
    // After the close icon closed the sheet.
    std::function<void()> onClose;
  };

  explicit DatePicker(Options options, QWidget* parent = nullptr);
  ~DatePicker() override;

  // Opens the sheet over the navigator of `context`; completes when it closed.
  static QCoro::Task<void> show(QWidget* context, Options options);

  [[nodiscard]] TimeSpanStatus status() const { return _status; }
  [[nodiscard]] TimeType timeType() const { return _timeType; }
  [[nodiscard]] const QString& startText() const { return _startText; }
  [[nodiscard]] const QString& endText() const { return _endText; }
  [[nodiscard]] QDate wheelDate() const { return _wheelDate; }
  [[nodiscard]] const QString& dateTitle() const { return _dateTitle; }
  [[nodiscard]] const QStringList& labels() const { return _labels; }
  // As taken when the sheet opened.
  [[nodiscard]] QDate today() const { return _today; }
  [[nodiscard]] DatePickerWidget* wheel() const { return _wheel; }
  [[nodiscard]] ButtonGroup* quickChoices() const { return _chips; }

  // What the taps do.
  void chooseQuick(TimeSpanStatus status);
  void chooseEnd(TimeType end);
  void reset();
  void confirm();
  void closeTap();
  // What a turn of the wheel reports.
  void wheelChanged(const QDate& date);

  // In the sheet's coordinates.
  [[nodiscard]] QRectF closeRect() const;
  [[nodiscard]] QRectF startRect() const;
  [[nodiscard]] QRectF endRect() const;
  [[nodiscard]] QRectF resetRect() const;
  [[nodiscard]] QRectF confirmRect() const;

  [[nodiscard]] QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

private:
  void titleStep();
  void setLabelsFor(TimeSpanStatus status);
  void showOnWheel(const QString& text);
  void refreshChips();
  void place();
  void closeSheet();
  [[nodiscard]] QString todayText() const;
  [[nodiscard]] QString spanStart(TimeSpanStatus status) const;
  [[nodiscard]] qreal rangeTop() const;
  [[nodiscard]] qreal footerTop() const;

  Options _options;
  QDate _today;
  TimeSpanStatus _status = TimeSpanStatus::all;
  TimeType _timeType = TimeType::selectStart;
  QDate _wheelDate;
  QString _startText;
  QString _endText;
  QString _dateTitle;
  QStringList _labels;
  ButtonGroup* _chips = nullptr;
  DatePickerWidget* _wheel = nullptr;
};

}  // namespace qorvi::ui
