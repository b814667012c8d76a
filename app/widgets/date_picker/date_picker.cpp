#include "app/widgets/date_picker/date_picker.h"

#include "app/core/utils/time_span_date.h"
#include "app/providers/l10n/l10n.h"
#include "app/widgets/chips/button_group.h"
#include "app/widgets/date_picker/date_picker_theme.h"
#include "app/widgets/date_picker/date_picker_widget.h"
#include "app/widgets/loading/qorv_loading.h"
#include "app/widgets/sheet/sheet_routes.h"
#include "app/widgets/sheet/sliding_panel.h"
#include "app_core/log/qorv_log.h"
#include "app_theme/app_theme.h"
#include "app_theme/fonts.h"
#include "app_theme/icon_glyph.h"
#include "app_theme/styles.h"
#include "clock/clock.h"
#include "navigator/navigator.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <cmath>
#include <tuple>

namespace qorvi::ui {

namespace {

// The labels the lists pass; a caller that passes fewer gets these for the rest.
const QStringList kDefaultTitles = {QStringLiteral("全部"), QStringLiteral("近1周"), QStringLiteral("近1月"),
                                    QStringLiteral("近3月")};
// The first label is the sheet's own, whatever the caller passed.
const QString kAllLabel = QStringLiteral("全部");
const QString kCustomLabel = QStringLiteral("自定义");
const QString kDateSuffix = QStringLiteral("日期");
const QString kFullRangeTitle = QStringLiteral("全部日期");
const QString kStartAfterEnd = QStringLiteral("起始日期不能晚于结束日期，请重新选择");

const theme::DateRangePickerStyle& styleOf(const QWidget* w) { return theme::AppTheme::of(w).styles().dateRangePicker; }

QFont pixelFont(const QWidget* w, int size, int weight = 400) {
  return theme::pcThemedFont(theme::TextStyle{.pixelSize = size, .weight = weight}).font(w->font());
}

QDate parsed(const QString& text) { return QDate::fromString(text, DatePicker::kFormat); }

QString chipValue(TimeSpanStatus status) { return utils::enumText(status); }

core::TimeSpan spanOf(TimeSpanStatus status) {
  switch (status) {
    case TimeSpanStatus::oneWeek: return core::TimeSpan::lastWeekDay;
    case TimeSpanStatus::oneMonth: return core::TimeSpan::lastMonthDay;
    case TimeSpanStatus::threeMonth: return core::TimeSpan::last3MonthDay;
    case TimeSpanStatus::all:
    case TimeSpanStatus::today: break;
  }
  return core::TimeSpan::today;
}

}  // namespace

DatePicker::DatePicker(Options options, QWidget* parent)
    : QWidget(parent), _options(std::move(options)), _today(clock::defaultClock().todayIn(clock::kHongKong)) {
  _labels = _options.titles;
  for (qsizetype i = _labels.size(); i < kDefaultTitles.size(); ++i) _labels.push_back(kDefaultTitles.at(i));
  _dateTitle = kFullRangeTitle;
  // A range that does not parse would leave the wheel nowhere: the full range stands in.
  _startText = parsed(_options.startDate).isValid() ? _options.startDate : kEarliest;
  _endText = parsed(_options.endDate).isValid() ? _options.endDate : todayText();
  _wheelDate = parsed(_startText);

  const theme::DateRangePickerStyle& s = styleOf(this);
  QVector<ButtonConfig> chips;
  const TimeSpanStatus values[] = {TimeSpanStatus::all, TimeSpanStatus::oneWeek, TimeSpanStatus::oneMonth,
                                   TimeSpanStatus::threeMonth};
  for (int i = 0; i < 4; ++i) chips.push_back({_labels.at(i), chipValue(values[i]), s.chipPixelSize, std::nullopt});
  _chips = new ButtonGroup({.onChanged =
                                [this](const QString& value) {
                                  if (auto status = utils::enumByName<TimeSpanStatus>(value.section(u'.', 1))) {
                                    chooseQuick(*status);
                                  }
                                },
                            .chips = chips,
                            .columns = s.chipColumns},
                           this);

  DateTimePickerTheme wheelTheme = DateTimePickerTheme::fromStyle(theme::AppTheme::of(this).styles().datePicker);
  wheelTheme.showTitle = false;
  _wheel = new DatePickerWidget({.minDateTime = parsed(kEarliest),
                                 .maxDateTime = _today,
                                 .initialDateTime = _wheelDate,
                                 .pickerTheme = wheelTheme,
                                 .onChange = [this](const QDateTime& date, const auto&) { wheelChanged(date.date()); }},
                                this);
  titleStep();
  theme::AppTheme::repaintOnChange(this);
}

DatePicker::~DatePicker() = default;

QCoro::Task<void> DatePicker::show(QWidget* context, Options options) {
  navigator::Navigator* nav = context ? navigator::Navigator::of(context) : nullptr;
  if (!nav) {
    app_core::QORVLog::error(QStringLiteral("date picker: no navigator to show it on"));
    co_return;
  }
  navigator::RoutePtr route =
      sheetRoute(QStringLiteral("date_picker"), [options = std::move(options)](QWidget* parent) mutable {
        auto* surface = new SlidingPanel(SlidingPanel::Edge::bottom, parent);
        surface->setPanel(new DatePicker(std::move(options), surface));
        return surface;
      });
  co_await nav->push(route);
}

QString DatePicker::todayText() const { return _today.toString(kFormat); }

QString DatePicker::spanStart(TimeSpanStatus status) const {
  if (status == TimeSpanStatus::all) return kEarliest;
  return core::calendarStartDate(spanOf(status), _today).toString(kFormat);
}

void DatePicker::titleStep() {
  const QString today = todayText();
  if (_startText == today && _endText == today) {
    _status = TimeSpanStatus::today;
  } else if (_endText == today && _startText == spanStart(TimeSpanStatus::oneWeek)) {
    _status = TimeSpanStatus::oneWeek;
  } else if (_endText == today && _startText == spanStart(TimeSpanStatus::oneMonth)) {
    _status = TimeSpanStatus::oneMonth;
  } else if (_endText == today && _startText == spanStart(TimeSpanStatus::threeMonth)) {
    _status = TimeSpanStatus::threeMonth;
  } else {
    _status = TimeSpanStatus::all;
  }
  setLabelsFor(_status);
}

void DatePicker::setLabelsFor(TimeSpanStatus status) {
  const bool fullRange = _startText == kEarliest && _endText == todayText();
  _labels[0] = status == TimeSpanStatus::all && !fullRange ? kCustomLabel : kAllLabel;
  refreshChips();
}

void DatePicker::refreshChips() {
  QVector<ButtonConfig> chips = _chips->options().chips;
  chips[0].label = _labels.at(0);
  _chips->setChips(std::move(chips));
  _chips->setSelected(_status == TimeSpanStatus::today ? QString() : chipValue(_status));
  update();
}

void DatePicker::showOnWheel(const QString& text) {
  _wheelDate = parsed(text);
  _wheel->scrollToDate(_wheelDate);
}

void DatePicker::chooseQuick(TimeSpanStatus status) {
  if (status == TimeSpanStatus::today) return;
  _status = status;
  _startText = spanStart(status);
  _endText = todayText();
  _labels[0] = kAllLabel;
  refreshChips();
  showOnWheel(_startText);
}

void DatePicker::chooseEnd(TimeType end) {
  _timeType = end;
  showOnWheel(end == TimeType::selectEnd ? _endText : _startText);
  update();
}

void DatePicker::wheelChanged(const QDate& date) {
  const QString text = date.toString(kFormat);
  if (_timeType == TimeType::selectEnd) {
    _endText = text;
  } else {
    _startText = text;
  }
  _wheelDate = date;
  titleStep();
}

void DatePicker::reset() {
  _status = TimeSpanStatus::all;
  _startText = kEarliest;
  _endText = todayText();
  _labels[0] = kAllLabel;
  refreshChips();
  showOnWheel(_startText);
}

void DatePicker::confirm() {
  switch (_status) {
    case TimeSpanStatus::all: _dateTitle = _labels.at(0) + kDateSuffix; break;
    case TimeSpanStatus::oneWeek: _dateTitle = _labels.at(1); break;
    case TimeSpanStatus::oneMonth: _dateTitle = _labels.at(2); break;
    case TimeSpanStatus::threeMonth: _dateTitle = _labels.at(3); break;
    // No chip names today to today: it is a range the user set by hand.
    case TimeSpanStatus::today: _dateTitle = kCustomLabel + kDateSuffix; break;
  }
  if (parsed(_startText) > parsed(_endText)) {
    QORVLoading::showToast(kStartAfterEnd);
    return;
  }
  if (_options.onConfirm) _options.onConfirm(_startText, _endText, _dateTitle);
  closeSheet();
}

void DatePicker::closeTap() {
  // The callback may close what holds this sheet: keep it for after the pop.
  std::function<void()> onClose = _options.onClose;
  closeSheet();
  if (onClose) onClose();
}

void DatePicker::closeSheet() {
  if (navigator::Navigator* nav = navigator::Navigator::of(this)) nav->pop();
}

qreal DatePicker::rangeTop() const {
  const theme::DateRangePickerStyle& s = styleOf(this);
  return s.headerHeight + s.chipTopGap + _chips->heightForWidth(int(width() - 2 * s.sidePadding));
}

qreal DatePicker::footerTop() const {
  const theme::DateRangePickerStyle& s = styleOf(this);
  return rangeTop() + s.rangeHeight + _wheel->sizeHint().height() + s.footerPadding;
}

QRectF DatePicker::closeRect() const {
  const theme::DateRangePickerStyle& s = styleOf(this);
  return {width() - s.closeBox, (s.headerHeight - s.closeBox) / 2, s.closeBox, s.closeBox};
}

QRectF DatePicker::startRect() const {
  const theme::DateRangePickerStyle& s = styleOf(this);
  return {width() / 2.0 - s.tildeWidth / 2 - s.rangeTextWidth, rangeTop(), s.rangeTextWidth, s.rangeHeight};
}

QRectF DatePicker::endRect() const {
  const theme::DateRangePickerStyle& s = styleOf(this);
  return {width() / 2.0 + s.tildeWidth / 2, rangeTop(), s.rangeTextWidth, s.rangeHeight};
}

QRectF DatePicker::resetRect() const {
  const theme::DateRangePickerStyle& s = styleOf(this);
  const qreal inner = width() - 2 * s.footerPadding - s.buttonGap;
  return {s.footerPadding, footerTop(), inner * s.resetShare / (s.resetShare + s.confirmShare), s.buttonHeight};
}

QRectF DatePicker::confirmRect() const {
  const theme::DateRangePickerStyle& s = styleOf(this);
  const QRectF reset = resetRect();
  return {reset.right() + s.buttonGap, reset.top(), width() - s.footerPadding - reset.right() - s.buttonGap,
          s.buttonHeight};
}

QSize DatePicker::sizeHint() const {
  const theme::DateRangePickerStyle& s = styleOf(this);
  const int w = width() > 0 ? width() : 375;
  const qreal chips = _chips->heightForWidth(int(w - 2 * s.sidePadding));
  const qreal h = s.headerHeight + s.chipTopGap + chips + s.rangeHeight + _wheel->sizeHint().height() +
                  s.footerPadding + s.buttonHeight + s.footerPadding;
  return {w, int(std::ceil(h))};
}

void DatePicker::resizeEvent(QResizeEvent*) { place(); }

void DatePicker::place() {
  const theme::DateRangePickerStyle& s = styleOf(this);
  const int inner = int(width() - 2 * s.sidePadding);
  _chips->setGeometry(int(s.sidePadding), int(s.headerHeight + s.chipTopGap), inner, _chips->heightForWidth(inner));
  const qreal top = rangeTop() + s.rangeHeight;
  _wheel->setGeometry(int(s.sidePadding), int(top), inner, _wheel->sizeHint().height());
}

void DatePicker::paintEvent(QPaintEvent*) {
  const theme::DateRangePickerStyle& s = styleOf(this);
  const l10n::L10n t = l10n::L10n::of(this);
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  // Rounded top corners, square bottom: the sheet stands on the window's edge.
  QPainterPath panel;
  panel.setFillRule(Qt::WindingFill);
  panel.addRoundedRect(QRectF(rect()), s.radius, s.radius);
  panel.addRect(QRectF(0, s.radius, width(), height() - s.radius));
  p.fillPath(panel.simplified(), s.panelBg);

  p.setPen(s.titleFg);
  p.setFont(pixelFont(this, s.titlePixelSize, 700));
  p.drawText(QRectF(0, 0, width(), s.headerHeight), Qt::AlignCenter, t.tradeTab_date_filter());
  theme::paintIconGlyph(p, closeRect(), theme::glyph::close, s.closeGlyphSize, s.closeFg);

  p.setFont(pixelFont(this, s.rangePixelSize));
  const QFontMetricsF metrics(p.font());
  for (const auto& [box, text, end] : {std::tuple{startRect(), _startText, TimeType::selectStart},
                                      std::tuple{endRect(), _endText, TimeType::selectEnd}}) {
    p.setPen(s.rangeFg);
    p.drawText(box, Qt::AlignCenter, text);
    // On whole pixels, so the hairline stays crisp.
    const qreal lineY = std::round(box.center().y() + metrics.height() / 2 + s.rangeLineGap);
    p.fillRect(QRectF(box.left(), lineY, box.width(), s.rangeLineWidth), end == _timeType ? s.lineActive : s.lineIdle);
  }
  p.setPen(s.tildeFg);
  p.drawText(QRectF(startRect().right(), rangeTop(), s.tildeWidth, s.rangeHeight), Qt::AlignCenter,
             QStringLiteral("~"));

  p.setFont(pixelFont(this, s.buttonPixelSize, 500));
  const QRectF reset = resetRect();
  const qreal radius = s.buttonHeight / 2;
  p.setPen(QPen(s.resetBorder, 1));
  p.setBrush(Qt::NoBrush);
  p.drawRoundedRect(reset.adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
  p.setPen(s.resetFg);
  p.drawText(reset, Qt::AlignCenter, t.tradePage_reset());
  const QRectF ok = confirmRect();
  p.setPen(Qt::NoPen);
  p.setBrush(s.confirmBg);
  p.drawRoundedRect(ok, radius, radius);
  p.setPen(s.confirmFg);
  p.drawText(ok, Qt::AlignCenter, t.selfTab_groupManageDialogSubmit());
}

void DatePicker::mousePressEvent(QMouseEvent* event) {
  // The sheet keeps its clicks: a press left to the surface would close it.
  event->accept();
}

void DatePicker::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  const QPointF at = event->position();
  if (closeRect().contains(at)) {
    closeTap();
  } else if (startRect().contains(at)) {
    chooseEnd(TimeType::selectStart);
  } else if (endRect().contains(at)) {
    chooseEnd(TimeType::selectEnd);
  } else if (resetRect().contains(at)) {
    reset();
  } else if (confirmRect().contains(at)) {
    confirm();
  }
}

}  // namespace qorvi::ui
