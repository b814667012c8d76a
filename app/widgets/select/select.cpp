#include "app/widgets/select/select.h"

#include "app/widgets/overlay/overlay_popup.h"
#include "app/widgets/painting/box_shadow.h"
#include "app_theme/app_theme.h"
#include "app_theme/icon_glyph.h"
#include "app_theme/quote_detail_style.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace qorvi::ui {

namespace {

QFont pixelFont(const QWidget* w, int size) {
  QFont f = w->font();
  f.setPixelSize(size);
  f.setWeight(QFont::Normal);
  return f;
}

// The default button: the selected label, a gap and the open/closed triangle.
class SelectButton final : public QWidget {
public:
  SelectButton(QString label, bool open) : _label(std::move(label)), _open(open) {
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    theme::AppTheme::repaintOnChange(this);
  }

  [[nodiscard]] QSize sizeHint() const override {
    const theme::SelectStyle& st = theme::QuoteDetailStyles::of(this).select;
    const QFontMetricsF fm(pixelFont(this, st.buttonPixelSize));
    return QSize(static_cast<int>(std::ceil(fm.horizontalAdvance(_label) + st.glyphGap + st.glyphSize)),
                 static_cast<int>(std::ceil(fm.height())));
  }

protected:
  void paintEvent(QPaintEvent*) override {
    const theme::SelectStyle& st = theme::QuoteDetailStyles::of(this).select;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QFont f = pixelFont(this, st.buttonPixelSize);
    p.setFont(f);
    p.setPen(st.buttonFg);
    const qreal textWidth = QFontMetricsF(f).horizontalAdvance(_label);
    p.drawText(QRectF(0, 0, textWidth, height()), Qt::AlignLeft | Qt::AlignVCenter, _label);
    const QRectF glyph(textWidth + st.glyphGap, (height() - st.glyphSize) / 2, st.glyphSize, st.glyphSize);
    theme::paintIconGlyph(p, glyph, _open ? theme::glyph::sortUp : theme::glyph::sortDown, st.glyphSize, st.buttonFg);
  }

private:
  QString _label;
  bool _open;
};

}  // namespace

Select::Select(std::vector<SelectItem> items, SelectItem selectedItem, std::function<void(const SelectItem&)> onChanged,
               Options options, QWidget* parent)
    : QWidget(parent), _items(std::move(items)), _selected(std::move(selectedItem)), _onChanged(std::move(onChanged)),
      _options(std::move(options)) {
  const theme::SelectStyle& st = theme::QuoteDetailStyles::of(this).select;
  overlay::OverlayPopupOptions popupOptions;
  painting::BoxDecoration decoration;
  decoration.radius = st.radius;
  decoration.shadows = {st.shadow};
  popupOptions.style.decoration = decoration;
  popupOptions.style.radius = st.radius;
  QPointer<Select> self(this);
  popupOptions.onShow = [self] {
    if (self) self->setOpen(true);
  };
  popupOptions.onDismiss = [self] {
    if (self) self->setOpen(false);
  };
  overlay::PopupMenuBuilder builder = [self](QWidget* parent, const std::function<void(bool)>& hide) -> QWidget* {
    if (!self) return nullptr;
    self->_hide = hide;
    const theme::SelectStyle& style = theme::QuoteDetailStyles::of(self).select;
    auto* list = new SelectList(self->_items, self->_selected, self->_options.width.value_or(style.entryWidth),
                                self->_options.itemBuilder, [self](int index) {
                                  if (self) self->choose(index);
                                },
                                parent);
    self->_list = list;
    return list;
  };
  _popup = new overlay::OverlayPopup(nullptr, std::move(builder), std::move(popupOptions), this);
  rebuildButton();
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  // The popup takes its colour from the theme in force when it paints.
  theme::AppTheme::watch(this, [this](theme::AppTheme&) { rebuildButton(); });
}

Select::~Select() = default;

void Select::setItems(std::vector<SelectItem> items) { _items = std::move(items); }

void Select::setSelectedItem(SelectItem item) {
  _selected = std::move(item);
  rebuildButton();
}

void Select::setOpen(bool open) {
  if (open == _open) return;
  _open = open;
  rebuildButton();
}

void Select::rebuildButton() {
  QWidget* button = _options.buttonBuilder ? _options.buttonBuilder(_selected, _open)
                                           : new SelectButton(_selected.label, _open);
  _popup->setChild(button);
  _popup->adjustSize();
  setFixedSize(_popup->sizeHint());
  _popup->setGeometry(rect());
}

void Select::choose(int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= _items.size()) return;
  // Copied: the owner may rebuild and drop this selector from inside.
  const SelectItem item = _items[static_cast<std::size_t>(index)];
  const std::function<void(const SelectItem&)> onChanged = _onChanged;
  const std::function<void(bool)> hide = _hide;
  if (onChanged) onChanged(item);
  if (hide) hide(false);
}

SelectList::SelectList(std::vector<SelectItem> items, SelectItem selectedItem, qreal entryWidth,
                       const Select::ItemBuilder& itemBuilder, std::function<void(int)> onTap, QWidget* parent)
    : QWidget(parent), _items(std::move(items)), _selected(std::move(selectedItem)), _entryWidth(entryWidth),
      _onTap(std::move(onTap)) {
  if (itemBuilder) {
    int top = 0;
    int width = 0;
    for (std::size_t i = 0; i < _items.size(); ++i) {
      QWidget* w = itemBuilder(static_cast<int>(i), _items[i], _selected);
      if (w == nullptr) w = new QWidget;
      w->setParent(this);
      w->adjustSize();
      w->move(0, top);
      w->installEventFilter(this);
      top += w->height();
      width = std::max(width, w->width());
      _built.push_back(w);
    }
    for (QWidget* w : _built) w->resize(width, w->height());
  }
  setFixedSize(sizeHint());
  setCursor(Qt::PointingHandCursor);
  theme::AppTheme::repaintOnChange(this);
}

qreal SelectList::entryHeight() const {
  const theme::SelectStyle& st = theme::QuoteDetailStyles::of(this).select;
  return std::ceil(QFontMetricsF(pixelFont(this, st.entryPixelSize)).height() + 2 * st.entryPadding);
}

QRect SelectList::entryRect(int index) const {
  if (!_built.empty()) {
    if (index < 0 || index >= count()) return {};
    return _built[static_cast<std::size_t>(index)]->geometry();
  }
  const qreal h = entryHeight();
  return QRect(0, static_cast<int>(index * h), static_cast<int>(std::ceil(_entryWidth)), static_cast<int>(h));
}

QSize SelectList::sizeHint() const {
  if (!_built.empty()) return QRect(entryRect(0).topLeft(), entryRect(count() - 1).bottomRight()).size();
  return QSize(static_cast<int>(std::ceil(_entryWidth)), static_cast<int>(count() * entryHeight()));
}

std::optional<int> SelectList::highlighted() const {
  for (int i = 0; i < count(); ++i) {
    if (_items[static_cast<std::size_t>(i)] == _selected) return i;
  }
  return std::nullopt;
}

void SelectList::paintEvent(QPaintEvent*) {
  if (!_built.empty()) return;
  const theme::SelectStyle& st = theme::QuoteDetailStyles::of(this).select;
  QPainter p(this);
  const QFont f = pixelFont(this, st.entryPixelSize);
  p.setFont(f);
  const QFontMetricsF fm(f);
  const std::optional<int> chosen = highlighted();
  for (int i = 0; i < count(); ++i) {
    const QRect box = entryRect(i);
    p.setPen(chosen == i ? st.selectedFg : st.entryFg);
    p.drawText(box, Qt::AlignCenter, fm.elidedText(_items[static_cast<std::size_t>(i)].label, Qt::ElideRight, box.width()));
    if (hasDividerBelow(i)) {
      p.fillRect(QRectF(st.dividerInset, box.bottom() + 1 - st.dividerWidth, box.width() - 2 * st.dividerInset,
                        st.dividerWidth),
                 st.divider);
    }
  }
}

void SelectList::mouseReleaseEvent(QMouseEvent* event) {
  // Built entries report their own taps (eventFilter).
  if (event->button() != Qt::LeftButton || !_built.empty()) return;
  const QPoint at = event->position().toPoint();
  for (int i = 0; i < count(); ++i) {
    if (!entryRect(i).contains(at)) continue;
    // After this event: the callback may take the whole popup down.
    const std::function<void(int)> onTap = _onTap;
    QMetaObject::invokeMethod(
        this, [onTap, i] { if (onTap) onTap(i); }, Qt::QueuedConnection);
    return;
  }
}

bool SelectList::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonRelease) {
    auto* w = qobject_cast<QWidget*>(watched);
    auto* me = static_cast<QMouseEvent*>(event);
    if (w && me->button() == Qt::LeftButton && w->rect().contains(me->position().toPoint())) {
      const auto it = std::find(_built.begin(), _built.end(), w);
      if (it != _built.end()) {
        const int index = static_cast<int>(it - _built.begin());
        const std::function<void(int)> onTap = _onTap;
        QMetaObject::invokeMethod(
            this, [onTap, index] { if (onTap) onTap(index); }, Qt::QueuedConnection);
      }
    }
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace qorvi::ui
