#include "app/module/quotes/pages/us_etf/us_etf_switcher.h"

#include "app/module/quotes/pages/widgets/us_list_cells.h"
#include "app/providers/l10n/l10n.h"
#include "app/widgets/overlay/dropdown_overlay.h"
#include "app/widgets/painting/arrow.h"
#include "app_theme/app_theme.h"
#include "app_theme/us_list_style.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>
#include <cmath>

namespace qorvi::module::quotes {

using quote::USETFType;

namespace {

const QString kAllLabel = QStringLiteral("全部");

QFont switcherFont(int pixelSize, int weight = 400) {
  QFont f;
  f.setPixelSize(pixelSize);
  f.setWeight(static_cast<QFont::Weight>(weight));
  return f;
}

}  // namespace

// The two buttons, sharing the width, and the line under them.
class USEtfSwitcher::Bar final : public QWidget {
public:
  explicit Bar(USEtfSwitcher& owner) : QWidget(&owner), _owner(owner) {
    const theme::USListStyle s;
    setFixedHeight(static_cast<int>(s.switcherHeight + s.switcherLine));
    setCursor(Qt::PointingHandCursor);
  }

  [[nodiscard]] QRect button(EtfOption option) const {
    const int half = width() / 2;
    const theme::USListStyle s;
    return option == EtfOption::category ? QRect(0, 0, half, int(s.switcherHeight))
                                         : QRect(half, 0, width() - half, int(s.switcherHeight));
  }

protected:
  void paintEvent(QPaintEvent*) override {
    const theme::USListStyle s = theme::USListStyle::of(this);
    QPainter p(this);
    p.fillRect(rect(), s.background);
    const QFont font = switcherFont(s.switcherPixelSize);
    p.setFont(font);
    for (const EtfOption option : {EtfOption::category, EtfOption::direction}) {
      const QRect box = button(option);
      const QString text = _owner.label(option);
      const QColor colour = _owner.labelColor(option);
      const qreal textW = QFontMetricsF(font).horizontalAdvance(text);
      const qreal total = textW + s.switcherArrowGap + s.switcherArrow;
      const qreal x = box.left() + (box.width() - total) / 2;
      p.setPen(colour);
      p.drawText(QRectF(x, box.top(), textW + 1, box.height()), Qt::AlignLeft | Qt::AlignVCenter, text);
      const QRectF arrow(x + textW + s.switcherArrowGap, box.center().y() - s.switcherArrow / 4, s.switcherArrow,
                         s.switcherArrow / 2);
      painting::paintArrow(p, arrow, _owner.expanded() == option, colour);
    }
    p.fillRect(QRectF(0, s.switcherHeight, width(), s.switcherLine), s.divider);
  }

  void mouseReleaseEvent(QMouseEvent* event) override {
    if (event->button() != Qt::LeftButton) return;
    for (const EtfOption option : {EtfOption::category, EtfOption::direction}) {
      if (button(option).contains(event->position().toPoint())) {
        _owner.tapOption(option);
        return;
      }
    }
  }

private:
  USEtfSwitcher& _owner;
};

// The pills of the expanded option: "全部", then its values; three a row.
class USEtfSwitcher::Grid final : public QWidget {
public:
  explicit Grid(USEtfSwitcher& owner) : _owner(owner) { setCursor(Qt::PointingHandCursor); }

  [[nodiscard]] int count() const {
    return _owner.expanded() ? static_cast<int>(valuesOf(*_owner.expanded()).size()) + 1 : 1;
  }

  [[nodiscard]] QRect pill(int index, int width) const {
    const theme::USListStyle s;
    const qreal cellW = (width - 2 * s.panelPadding - (s.pillColumns - 1) * s.pillSpacing) / s.pillColumns;
    // The pills keep their height on a wide window; the aspect only narrows them.
    const qreal cellH = std::min(s.pillHeight, cellW / s.pillAspect);
    const int row = index / s.pillColumns;
    const int column = index % s.pillColumns;
    const qreal x = s.panelPadding + column * (cellW + s.pillSpacing);
    const qreal y = s.panelPadding + row * (cellH + s.pillRunSpacing);
    return QRectF(x, y, cellW, cellH).toRect();
  }

  [[nodiscard]] QSize sizeHint() const override {
    const theme::USListStyle s;
    const int w = std::max(width(), 300);
    const int rows = (count() + s.pillColumns - 1) / s.pillColumns;
    const QRect last = pill(rows * s.pillColumns - 1, w);
    return {w, last.bottom() + 1 + int(s.panelPadding)};
  }

protected:
  void paintEvent(QPaintEvent*) override {
    const theme::USListStyle s = theme::USListStyle::of(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), s.panel);
    if (!_owner.expanded()) return;
    const EtfOption option = *_owner.expanded();
    const auto chosen = _owner.values().find(option);
    const std::vector<USETFType> values = valuesOf(option);
    for (int i = 0; i < count(); ++i) {
      const bool on = i == 0 ? chosen == _owner.values().end()
                             : chosen != _owner.values().end() && chosen->second == values[std::size_t(i - 1)];
      const QString text = i == 0 ? kAllLabel : quote::USETFTypeExtend::description(values[std::size_t(i - 1)]);
      const QRect box = pill(i, width());
      QColor fill = s.pill;
      if (on) {
        fill = s.highlight;
        fill.setAlphaF(s.pillChosenOpacity);
      }
      QPainterPath path;
      path.addRoundedRect(box, s.pillRadius, s.pillRadius);
      p.fillPath(path, fill);
      const int weight = on ? 500 : 400;
      p.setFont(switcherFont(fittedPixelSize(text, box.width() - 8, s.pillPixelSize, s.pillMinPixelSize, weight), weight));
      p.setPen(on ? s.highlight : s.text);
      p.drawText(box, Qt::AlignCenter, text);
    }
  }

  void mouseReleaseEvent(QMouseEvent* event) override {
    if (event->button() != Qt::LeftButton || !_owner.expanded()) return;
    const std::vector<USETFType> values = valuesOf(*_owner.expanded());
    for (int i = 0; i < count(); ++i) {
      if (!pill(i, width()).contains(event->position().toPoint())) continue;
      _owner.choose(i == 0 ? std::nullopt : std::optional(values[std::size_t(i - 1)]));
      return;
    }
  }

private:
  USEtfSwitcher& _owner;
};

std::vector<USETFType> USEtfSwitcher::valuesOf(EtfOption option) {
  return option == EtfOption::category ? quote::USETFTypeListExtension::categoryGroup()
                                       : quote::USETFTypeListExtension::directionGroup();
}

USEtfSwitcher::USEtfSwitcher(QWidget* child, std::function<void(const Values&)> onChange, QWidget* parent)
    : QWidget(parent), _onChange(std::move(onChange)) {
  _bar = new Bar(*this);
  _grid = new Grid(*this);
  overlay::DropdownOverlayOptions o;
  o.duration = std::chrono::milliseconds(theme::USListStyle().dropdownMs);
  o.onBarrierTap = [this] { close(); };
  _dropdown = new overlay::DropdownOverlay(_grid, child, false, std::move(o), this);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(_bar);
  column->addWidget(_dropdown, 1);
}

QString USEtfSwitcher::label(EtfOption option) const {
  const auto chosen = _values.find(option);
  if (chosen != _values.end()) return quote::USETFTypeExtend::description(chosen->second);
  return l10n::L10n::text(option == EtfOption::category ? l10n::Msg::marketTab_classify : l10n::Msg::marketTab_direction);
}

QColor USEtfSwitcher::labelColor(EtfOption option) const {
  const theme::USListStyle s = theme::USListStyle::of(this);
  return _values.contains(option) ? s.chosen : s.text;
}

void USEtfSwitcher::setExpanded(std::optional<EtfOption> option) {
  _expanded = option;
  if (option) {
    _grid->updateGeometry();
    _grid->resize(_dropdown->width(), _grid->sizeHint().height());
  }
  _dropdown->setShown(option.has_value());
  _grid->update();
  _bar->update();
}

void USEtfSwitcher::tapOption(EtfOption option) {
  setExpanded(_expanded == option ? std::nullopt : std::optional(option));
}

void USEtfSwitcher::close() { setExpanded(std::nullopt); }

void USEtfSwitcher::choose(std::optional<USETFType> value) {
  if (!_expanded) return;
  if (value) {
    _values.clear();
    _values[*_expanded] = *value;
  } else {
    _values.erase(*_expanded);
  }
  setExpanded(std::nullopt);
  if (_onChange) _onChange(_values);
}

QWidget* USEtfSwitcher::bar() const { return _bar; }
QWidget* USEtfSwitcher::grid() const { return _grid; }

QRect USEtfSwitcher::buttonRect(EtfOption option) const { return _bar->button(option).translated(_bar->pos()); }

QRect USEtfSwitcher::pillRect(int index) const {
  return _grid->pill(index, _grid->width()).translated(_grid->mapTo(this, QPoint(0, 0)));
}

}  // namespace qorvi::module::quotes
