#include "app/module/utils/finance/dropdown_select.h"

#include "app/widgets/overlay/overlay_popup.h"
#include "app_theme/app_theme.h"
#include "app_theme/icon_glyph.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

namespace qorvi::module::finance {

namespace {

constexpr int kTriggerTextSize = 14;
constexpr int kRowTextSize = 14;
constexpr qreal kPopupRadius = 4;

// The trigger's look: the label in bold and a small down arrow, painted.
class DropdownTrigger final : public QWidget {
public:
  explicit DropdownTrigger(QString text) : _text(std::move(text)) {
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  }
  [[nodiscard]] QSize sizeHint() const override {
    return {QFontMetrics(textFont()).horizontalAdvance(_text) + 4 + 10, 22};
  }

protected:
  void paintEvent(QPaintEvent*) override {
    const theme::AppTheme& t = theme::AppTheme::of(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setFont(textFont());
    p.setPen(t.color().primaryText);
    const int textW = QFontMetrics(textFont()).horizontalAdvance(_text);
    p.drawText(QRect(0, 0, textW, height()), Qt::AlignLeft | Qt::AlignVCenter, _text);
    theme::paintIconGlyph(p, QRectF(textW + 4, (height() - 10) / 2.0, 10, 10), theme::glyph::sortDown, 10,
                          t.color().primaryText);
  }

private:
  [[nodiscard]] QFont textFont() const {
    QFont f = font();
    f.setPixelSize(kTriggerTextSize);
    f.setBold(true);
    return f;
  }
  QString _text;
};

}  // namespace

SelectList::SelectList(QStringList labels, std::optional<int> current, int width, std::function<void(int)> onChosen,
                       QWidget* parent)
    : QWidget(parent), _labels(std::move(labels)), _current(current), _width(width), _onChosen(std::move(onChosen)) {
  setFixedSize(sizeHint());
  setCursor(Qt::PointingHandCursor);
}

QSize SelectList::sizeHint() const { return {_width, kRowHeight * static_cast<int>(_labels.size())}; }

void SelectList::choose(int index) {
  if (index < 0 || index >= _labels.size()) return;
  const std::function<void(int)> onChosen = _onChosen;
  if (onChosen) onChosen(index);
}

void SelectList::paintEvent(QPaintEvent*) {
  const theme::AppTheme& t = theme::AppTheme::of(this);
  QPainter p(this);
  QFont f = font();
  f.setPixelSize(kRowTextSize);
  const QFontMetrics fm(f);
  for (int i = 0; i < _labels.size(); ++i) {
    const QRect row(0, i * kRowHeight, _width, kRowHeight);
    if (i > 0) {
      p.setPen(QPen(t.color().primaryDivider, 0));  // hairline
      p.drawLine(QPointF(0, row.top() + 0.5), QPointF(_width, row.top() + 0.5));
    }
    // Shrunk to fit the row.
    QFont rowFont = f;
    const int w = fm.horizontalAdvance(_labels[i]);
    if (w > _width - 8 && w > 0) rowFont.setPixelSize(std::max(6, kRowTextSize * (_width - 8) / w));
    p.setFont(rowFont);
    p.setPen(_current == i ? t.color().highlightText : t.color().primaryText);
    p.drawText(row, Qt::AlignCenter, _labels[i]);
  }
}

void SelectList::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  choose(static_cast<int>(event->position().y()) / kRowHeight);
}

DropdownSelectBase::DropdownSelectBase(QStringList labels, std::optional<int> current, int popupWidth,
                                       QWidget* parent)
    : QWidget(parent), _labels(std::move(labels)), _current(current), _popupWidth(popupWidth) {
  overlay::OverlayPopupOptions options;
  options.style.radius = kPopupRadius;
  QPointer<DropdownSelectBase> self(this);
  overlay::PopupMenuBuilder builder = [self](QWidget* parent, const std::function<void(bool)>& hide) -> QWidget* {
    if (!self) return nullptr;
    auto* list = new SelectList(self->_labels, self->_current, self->_popupWidth,
                                [self, hide](int index) {
                                  hide(true);
                                  if (self) self->chosen(index);
                                },
                                parent);
    self->_list = list;
    return list;
  };
  _popup = new overlay::OverlayPopup(new DropdownTrigger(triggerText()), std::move(builder), std::move(options));
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(_popup);
}

QString DropdownSelectBase::triggerText() const {
  return _current ? _labels[*_current] : QStringLiteral("--");
}

}  // namespace qorvi::module::finance
