#include "app/widgets/stack/indexed_stacks.h"

#include <algorithm>

namespace qorvi::ui {

namespace {

void dropWidget(QPointer<QWidget>& widget) {
  if (!widget) return;
  widget->hide();
  widget->deleteLater();
  widget.clear();
}

}  // namespace

// --- LazyIndexedStack

LazyIndexedStack::LazyIndexedStack(std::vector<Child> children, int index, QWidget* parent)
    : QWidget(parent), _index(index) {
  for (auto& child : children) _children.push_back(Slot{std::move(child), {}});
  sync();
}

void LazyIndexedStack::setIndex(int index) {
  if (index == _index) return;
  _index = index;
  sync();
}

void LazyIndexedStack::setChildren(std::vector<Child> children) {
  std::vector<Slot> next;
  next.reserve(children.size());
  for (std::size_t i = 0; i < children.size(); ++i) {
    Slot slot{std::move(children[i]), {}};
    if (i < _children.size()) {
      Slot& old = _children[i];
      const bool replaced = old.child.key != slot.child.key;
      // A hidden child that was replaced loses its state; a shown one is
      // built again from the new child.
      if (!replaced) slot.widget = old.widget;
      else dropWidget(old.widget);
    }
    next.push_back(std::move(slot));
  }
  for (std::size_t i = children.size(); i < _children.size(); ++i) dropWidget(_children[i].widget);
  _children = std::move(next);
  sync();
}

QWidget* LazyIndexedStack::builtChild(int i) const {
  if (i < 0 || i >= count()) return nullptr;
  return _children[std::size_t(i)].widget;
}

void LazyIndexedStack::sync() {
  for (int i = 0; i < count(); ++i) {
    Slot& slot = _children[std::size_t(i)];
    const bool visible = i == _index;
    if (visible && !slot.widget && slot.child.build) {
      slot.widget = slot.child.build();
      if (slot.widget) slot.widget->setParent(this);
    }
    if (!slot.widget) continue;
    if (visible) {
      slot.widget->setGeometry(rect());
      slot.widget->show();
    } else {
      slot.widget->hide();
    }
  }
  updateGeometry();
}

QSize LazyIndexedStack::sizeHint() const {
  QSize size(0, 0);
  for (const Slot& slot : _children) {
    if (slot.widget) size = size.expandedTo(slot.widget->sizeHint());
  }
  return size;
}

void LazyIndexedStack::resizeEvent(QResizeEvent*) {
  if (QWidget* current = currentWidget()) current->setGeometry(rect());
}

// --- OffstageIndexedStack

OffstageIndexedStack::OffstageIndexedStack(std::vector<WidgetFactory> children, int index, Options options,
                                           QWidget* parent)
    : QWidget(parent), _index(index), _options(options) {
  for (auto& build : children) _children.push_back(Inner{std::move(build), {}, false});
  sync();
}

void OffstageIndexedStack::setIndex(int index) {
  if (index == _index) return;
  _index = index;
  sync();
}

QWidget* OffstageIndexedStack::builtChild(int i) const {
  if (i < 0 || i >= count()) return nullptr;
  return _children[std::size_t(i)].widget;
}

void OffstageIndexedStack::sync() {
  for (int i = 0; i < count(); ++i) {
    Inner& inner = _children[std::size_t(i)];
    const bool visible = i == _index;
    if (visible) inner.activated = true;
    if (!inner.activated) continue;  // never shown: nothing built
    if (visible) {
      if (!inner.widget && inner.build) {
        inner.widget = inner.build();
        if (inner.widget) inner.widget->setParent(this);
      }
      if (inner.widget) inner.widget->show();
    } else if (_options.maintainState) {
      if (inner.widget) inner.widget->hide();
    } else {
      dropWidget(inner.widget);
    }
  }
  place();
  updateGeometry();
}

void OffstageIndexedStack::place() {
  QWidget* current = builtChild(_index);
  if (!current) return;
  if (_options.sizing == StackFit::expand || _options.sliver) {
    current->setGeometry(rect());
    return;
  }
  // Loose: the child's own size, within the stack.
  QSize own = current->sizeHint();
  if (!own.isValid()) own = current->minimumSize();
  own = own.expandedTo(current->minimumSize()).boundedTo(current->maximumSize());
  current->setGeometry(QRect(QPoint(0, 0), own.boundedTo(size())));
}

QSize OffstageIndexedStack::sizeHint() const {
  if (_options.sliver) {
    const QWidget* current = builtChild(_index);
    return current ? current->sizeHint() : QSize(0, 0);
  }
  QSize size(0, 0);
  for (const Inner& inner : _children) {
    if (inner.widget) size = size.expandedTo(inner.widget->sizeHint());
  }
  return size;
}

void OffstageIndexedStack::resizeEvent(QResizeEvent*) { place(); }

// --- SliverIndexedStack

SliverIndexedStack::SliverIndexedStack(std::vector<SectionFactory> children, int index, QObject* parent)
    : SliverGroup(parent), _factories(std::move(children)), _index(index) {
  for (std::size_t i = 0; i < _factories.size(); ++i) addSection(nullptr);
  sync();
}

void SliverIndexedStack::setIndex(int index) {
  if (index == _index) return;
  _index = index;
  sync();
}

void SliverIndexedStack::sync() {
  for (int i = 0; i < count(); ++i) {
    const bool visible = i == _index;
    if (!visible) {
      replaceSection(i, nullptr);  // hidden: no state, no space
      continue;
    }
    if (!section(i) && _factories[std::size_t(i)]) replaceSection(i, _factories[std::size_t(i)]());
  }
  markNeedsLayout();
}

}  // namespace qorvi::ui
