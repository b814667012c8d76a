#include "app/module/utils/kline/index_pad_row.h"

#include "app/core/window/screen_adapter.h"
#include "app/module/utils/kline/chart_index_select.h"
#include "app_theme/app_theme.h"
#include "app_theme/custom_color.h"
#include "app_theme/kline_setting_style.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>
#include <cmath>

namespace qorvi::module::kline {

namespace {

// A 0.5 line with space on both sides.
class PadDivider final : public QWidget {
public:
  explicit PadDivider(QWidget* parent) : QWidget(parent) {
    const theme::ChartIndexPadStyle st;
    setFixedWidth(static_cast<int>(std::ceil(2 * st.dividerSpace + st.dividerWidth)));
    theme::AppTheme::repaintOnChange(this);
  }

protected:
  void paintEvent(QPaintEvent*) override {
    const auto st = theme::klineSettingStyles(theme::AppTheme::of(this).color()).chartIndexPad;
    QPainter p(this);
    const qreal h = height() * 0.5;
    p.fillRect(QRectF(st.dividerSpace, (height() - h) / 2, st.dividerWidth, h), st.divider);
  }
};

}  // namespace

IndexPadRow::IndexPadRow(Options options, std::vector<ChartIndexSelect*> rows, QWidget* parent)
    : QWidget(parent), _options(options), _rows(std::move(rows)) {
  const theme::ChartIndexPadStyle st;
  _scroll = new QScrollArea(this);
  _scroll->setFrameShape(QFrame::NoFrame);
  _scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  _scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  _scroll->setWidgetResizable(true);
  _scroll->viewport()->setAutoFillBackground(false);
  _scroll->viewport()->installEventFilter(this);
  _content = new QWidget;
  auto* line = new QHBoxLayout(_content);
  const int margin = _options.framed ? qRound(st.innerMargin) : 0;
  line->setContentsMargins(margin, 0, margin, 0);
  line->setSpacing(0);
  for (size_t i = 0; i < _rows.size(); ++i) {
    if (i > 0) line->addWidget(new PadDivider(_content));
    line->addWidget(_rows[i], _options.fill ? 1 : 0);
  }
  if (!_options.fill) line->addStretch(1);
  _scroll->setWidget(_content);
  // setWidget turns the content's fill on, which paints the application's
  // window colour (light) under the strip; the section behind it shows instead.
  _content->setAutoFillBackground(false);
  if (auto* adapter = core::ScreenAdapter::of(this)) {
    connect(adapter, &state::ChangeNotifier::changed, this, [this] { place(); });
  }
  theme::AppTheme::repaintOnChange(this);
}

qreal IndexPadRow::sideMargin() const {
  if (_options.framed) return theme::ChartIndexPadStyle{}.inset;
  const core::ScreenAdapter* adapter = core::ScreenAdapter::of(this);
  return _options.screenMargin * (adapter != nullptr ? adapter->scaleWidth() : 1.0);
}

int IndexPadRow::contentWidth() const {
  const theme::ChartIndexPadStyle st;
  qreal total = _options.framed ? 2 * st.innerMargin : 0;
  for (size_t i = 0; i < _rows.size(); ++i) {
    if (i > 0) total += std::ceil(2 * st.dividerSpace + st.dividerWidth);
    total += _rows[i]->naturalWidth();
  }
  return static_cast<int>(std::ceil(total));
}

QRectF IndexPadRow::frameRect() const {
  const theme::ChartIndexPadStyle st;
  const qreal left = sideMargin();
  const qreal room = std::max<qreal>(0, width() - left - (_options.framed ? 0 : left));
  qreal w = room;
  if (_options.frameWidth) {
    w = std::min(*_options.frameWidth, room);
  } else if (_options.framed) {
    w = std::min<qreal>(contentWidth() + 2 * st.frameWidth, room);
  }
  return {left, 0, w, qreal(height())};
}

QSize IndexPadRow::sizeHint() const {
  const theme::ChartIndexPadStyle st;
  return {qRound(sideMargin() + contentWidth() + 2 * st.frameWidth), 24};
}

void IndexPadRow::place() {
  const theme::ChartIndexPadStyle st;
  const qreal inset = _options.framed ? st.frameWidth : 0;
  _scroll->setGeometry(frameRect().adjusted(inset, inset, -inset, -inset).toAlignedRect());
  update();
}

void IndexPadRow::resizeEvent(QResizeEvent*) { place(); }

bool IndexPadRow::eventFilter(QObject* watched, QEvent* event) {
  // The wheel moves the strip sideways when it does not fit.
  if (watched == _scroll->viewport() && event->type() == QEvent::Wheel) {
    auto* wheel = static_cast<QWheelEvent*>(event);
    const QPoint delta = wheel->angleDelta();
    const int step = delta.x() != 0 ? delta.x() : delta.y();
    QScrollBar* bar = _scroll->horizontalScrollBar();
    if (bar->maximum() > 0 && step != 0) {
      bar->setValue(bar->value() - step / 4);
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

void IndexPadRow::paintEvent(QPaintEvent*) {
  if (!_options.framed) return;
  const auto st = theme::klineSettingStyles(theme::AppTheme::of(this).color()).chartIndexPad;
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(st.frame, st.frameWidth));
  p.setBrush(Qt::NoBrush);
  const qreal half = st.frameWidth / 2;
  p.drawRoundedRect(frameRect().adjusted(half, half, -half, -half), st.frameRadius, st.frameRadius);
}

}  // namespace qorvi::module::kline
