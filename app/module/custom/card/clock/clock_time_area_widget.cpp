#include "app/module/custom/card/clock/clock_time_area_widget.h"

#include "app/module/custom/card/clock/clock_card_view_model.h"
#include "app/providers/l10n/l10n.h"
#include "app/providers/l10n/time_area_label.h"
#include "app/widgets/controls/redirodoro_glyph.h"
#include "app/widgets/menu/menu_dialog_container.h"
#include "app_theme/app_theme.h"
#include "app_theme/styles.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QPainter>
#include <cmath>

namespace qorvi::module::custom {

namespace {

const theme::ClockCardStyle& clockStyle(const QWidget* widget) { return theme::AppTheme::of(widget).styles().clockCard; }

constexpr core::TimeArea kAreas[] = {core::TimeArea::beijing, core::TimeArea::usEast, core::TimeArea::usCentral};

// Gap, glyph, gap, label, gap, arrow.
class TimeAreaFace final : public QWidget {
public:
  explicit TimeAreaFace(ClockCardViewModel& viewModel) : _viewModel(&viewModel) {
    theme::AppTheme::repaintOnChange(this);
    viewModel.listen(this, [this] {
      updateGeometry();
      update();
    });
  }

  QSize sizeHint() const override {
    const theme::ClockCardStyle& s = clockStyle(this);
    const qreal width = s.leading + s.glyphSize + s.glyphGap + QFontMetricsF(labelFont()).horizontalAdvance(label()) +
                        s.arrowGap + s.arrowSize;
    return {int(std::ceil(width)), int(theme::AppTheme::of(this).styles().cardTitleBar.height)};
  }

protected:
  void paintEvent(QPaintEvent*) override {
    const theme::ClockCardStyle& s = clockStyle(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    qreal x = s.leading;
    ui::paintRedirodoroGlyph(painter, QRectF(x, 0, s.glyphSize, height()), ui::redirodoro::clock, s.glyphSize,
                             s.glyphFg);
    x += s.glyphSize + s.glyphGap;
    const QString text = label();
    painter.setFont(labelFont());
    painter.setPen(s.labelFg);
    const qreal textWidth = QFontMetricsF(labelFont()).horizontalAdvance(text);
    painter.drawText(QRectF(x, 0, textWidth + 1, height()), Qt::AlignLeft | Qt::AlignVCenter, text);
    x += textWidth + s.arrowGap;
    QColor arrow = s.labelFg;
    arrow.setAlpha(s.arrowAlpha);
    ui::paintRedirodoroGlyph(painter, QRectF(x, 0, s.arrowSize, height()), ui::redirodoro::arrowDown, s.arrowSize,
                             arrow);
  }

private:
  QFont labelFont() const {
    QFont f = font();
    f.setPixelSize(clockStyle(this).labelPixelSize);
    return f;
  }
  QString label() const {
    return _viewModel ? l10n::timeAreaPrefix(_viewModel->timeArea(), l10n::L10n::of(this)) : QString();
  }

  QPointer<ClockCardViewModel> _viewModel;
};

}  // namespace

ClockTimeAreaWidget::ClockTimeAreaWidget(ClockCardViewModel& viewModel, QWidget* parent)
    : QWidget(parent), _viewModel(&viewModel) {
  setObjectName(QStringLiteral("ClockTimeAreaWidget"));
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  _menu = new menu::MenuDialogContainer(_buildAction(), {}, {}, this);
  row->addWidget(_menu);
  row->addStretch(1);
  refreshItems();
  // The labels follow the locale of the moment the menu opens.
  _menu->installEventFilter(this);
}

QWidget* ClockTimeAreaWidget::_buildAction() { return new TimeAreaFace(*_viewModel); }

void ClockTimeAreaWidget::refreshItems() {
  if (!_viewModel) return;
  const l10n::L10n l10n = l10n::L10n::of(this);
  std::vector<menu::DTMenuItem> items;
  for (core::TimeArea area : kAreas) {
    menu::DTMenuItem item;
    item.title = l10n::timeAreaPrefix(area, l10n);
    item.isSelect = _viewModel->timeArea() == area;
    item.willCloseDialog = true;
    QPointer<ClockCardViewModel> vm = _viewModel;
    item.onItemTap = [vm, area] {
      if (vm) vm->onTimeAreaChanged(area);
    };
    items.push_back(std::move(item));
  }
  _menu->setItems(std::move(items));
}

bool ClockTimeAreaWidget::eventFilter(QObject* watched, QEvent* event) {
  if (watched == _menu && event->type() == QEvent::MouseButtonPress) refreshItems();
  return QWidget::eventFilter(watched, event);
}

}  // namespace qorvi::module::custom
