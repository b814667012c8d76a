#include "app/widgets/accessibility/painted_parts.h"

#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QHash>
#include <QMouseEvent>
#include <QPointer>
#include <QWidget>
#include <QWindow>
#include <mutex>
#include <optional>

namespace qorvi::ui {

namespace {

// Held as a child object, so the declaration goes with its widget.
class PartsHolder final : public QObject {
public:
  PartsHolder(QWidget* widget, std::function<QList<PaintedPart>()> parts)
      : QObject(widget), parts(std::move(parts)) {
    setObjectName(QStringLiteral("qorvi_painted_parts"));
  }
  std::function<QList<PaintedPart>()> parts;
};

PartsHolder* holderOf(const QWidget* widget) {
  return widget ? widget->findChild<PartsHolder*>(QStringLiteral("qorvi_painted_parts"), Qt::FindDirectChildrenOnly)
                : nullptr;
}

std::optional<PaintedPart> partOf(const QWidget* widget, const QString& key) {
  for (const PaintedPart& part : paintedParts(widget)) {
    if (part.key == key) return part;
  }
  return std::nullopt;
}

// One painted part: found again by its key on every question, since the
// widget may move or hide it between two looks.
class PartAccessible final : public QAccessibleInterface, public QAccessibleActionInterface {
public:
  PartAccessible(QWidget* widget, QString key) : _widget(widget), _key(std::move(key)) {}

  bool isValid() const override { return _widget && partOf(_widget, _key).has_value(); }
  QObject* object() const override { return nullptr; }
  QWindow* window() const override { return _widget ? _widget->window()->windowHandle() : nullptr; }
  QAccessibleInterface* focusChild() const override { return nullptr; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(_widget.data()); }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QString text(QAccessible::Text t) const override { return t == QAccessible::Name ? _key : QString(); }
  void setText(QAccessible::Text, const QString&) override {}
  QRect rect() const override {
    const auto part = _widget ? partOf(_widget, _key) : std::nullopt;
    if (!part || part->rect.isEmpty()) return {};
    return {_widget->mapToGlobal(part->rect.topLeft()), part->rect.size()};
  }
  QAccessible::Role role() const override {
    const auto part = _widget ? partOf(_widget, _key) : std::nullopt;
    return part ? part->role : QAccessible::NoRole;
  }
  QAccessible::State state() const override {
    QAccessible::State s;
    const auto part = _widget ? partOf(_widget, _key) : std::nullopt;
    s.invisible = !part || part->rect.isEmpty() || !_widget->isVisible();
    s.disabled = !_widget || !_widget->isEnabled();
    return s;
  }
  void* interface_cast(QAccessible::InterfaceType type) override {
    return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
  }

  QStringList actionNames() const override { return {pressAction()}; }
  QStringList keyBindingsForAction(const QString&) const override { return {}; }
  void doAction(const QString& name) override {
    if (name != pressAction() || !_widget || !_widget->isEnabled()) return;
    const auto part = partOf(_widget, _key);
    if (!part || part->rect.isEmpty()) return;
    // A click at the centre, through the widget's own mouse handling.
    const QPointF local = QRectF(part->rect).center();
    const QPointF global = _widget->mapToGlobal(local);
    QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(_widget.data(), &press);
    if (!_widget) return;
    QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(_widget.data(), &release);
  }

private:
  QPointer<QWidget> _widget;
  QString _key;
};

// The painting widget: its child widgets first, then its painted parts.
class PaintedWidgetAccessible final : public QAccessibleWidget {
public:
  explicit PaintedWidgetAccessible(QWidget* widget) : QAccessibleWidget(widget, QAccessible::Client) {}
  ~PaintedWidgetAccessible() override {
    for (const QAccessible::Id id : std::as_const(_parts)) QAccessible::deleteAccessibleInterface(id);
  }

  int childCount() const override { return QAccessibleWidget::childCount() + static_cast<int>(parts().size()); }
  QAccessibleInterface* child(int index) const override {
    const int widgets = QAccessibleWidget::childCount();
    if (index < widgets) return QAccessibleWidget::child(index);
    const QList<PaintedPart> all = parts();
    if (index - widgets >= all.size()) return nullptr;
    return partInterface(all[index - widgets].key);
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    const QList<PaintedPart> all = parts();
    for (qsizetype i = 0; i < all.size(); ++i) {
      const auto it = _parts.constFind(all[i].key);
      if (it != _parts.cend() && QAccessible::accessibleInterface(*it) == child) {
        return QAccessibleWidget::childCount() + static_cast<int>(i);
      }
    }
    return QAccessibleWidget::indexOfChild(child);
  }
  QAccessibleInterface* childAt(int x, int y) const override {
    const QPoint local = widget()->mapFromGlobal(QPoint(x, y));
    for (const PaintedPart& part : parts()) {
      if (part.rect.contains(local)) return partInterface(part.key);
    }
    return QAccessibleWidget::childAt(x, y);
  }

private:
  [[nodiscard]] QList<PaintedPart> parts() const { return paintedParts(widget()); }
  QAccessibleInterface* partInterface(const QString& key) const {
    if (const auto it = _parts.constFind(key); it != _parts.cend()) return QAccessible::accessibleInterface(*it);
    auto* part = new PartAccessible(widget(), key);
    _parts.insert(key, QAccessible::registerAccessibleInterface(part));
    return part;
  }

  mutable QHash<QString, QAccessible::Id> _parts;
};

QAccessibleInterface* factory(const QString&, QObject* object) {
  auto* widget = qobject_cast<QWidget*>(object);
  if (!widget || !holderOf(widget)) return nullptr;
  return new PaintedWidgetAccessible(widget);
}

}  // namespace

void setPaintedParts(QWidget* widget, std::function<QList<PaintedPart>()> parts) {
  static std::once_flag installed;
  std::call_once(installed, [] { QAccessible::installFactory(&factory); });
  if (PartsHolder* held = holderOf(widget)) {
    held->parts = std::move(parts);
    return;
  }
  new PartsHolder(widget, std::move(parts));
}

QList<PaintedPart> paintedParts(const QWidget* widget) {
  const PartsHolder* held = holderOf(widget);
  return held && held->parts ? held->parts() : QList<PaintedPart>();
}

QAccessibleInterface* findPaintedPart(QWidget* root, const QString& key) {
  if (!root) return nullptr;
  QList<QWidget*> widgets{root};
  widgets += root->findChildren<QWidget*>();
  for (QWidget* w : std::as_const(widgets)) {
    const auto part = partOf(w, key);
    if (!part || part->rect.isEmpty()) continue;
    QAccessibleInterface* parent = QAccessible::queryAccessibleInterface(w);
    if (!parent) continue;
    for (int i = 0; i < parent->childCount(); ++i) {
      QAccessibleInterface* child = parent->child(i);
      if (child && child->object() == nullptr && child->text(QAccessible::Name) == key) return child;
    }
  }
  return nullptr;
}

}  // namespace qorvi::ui
