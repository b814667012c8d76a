// Stacks that show one child of several and decide which children exist.
//
// LazyIndexedStack: a child is built when first shown and keeps its state from
// then on, until it is replaced (another key) while hidden.
// OffstageIndexedStack: a child never selected is never built; once built, a
// hidden child is kept (maintainState) or dropped and built again when shown.
// SliverIndexedStack: sections of the sliver host, only the one at the index
// shown; hidden ones keep nothing and take no space.
#pragma once

#include "app/widgets/sliver/sliver_sections.h"

#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <vector>

namespace qorvi::ui {

using WidgetFactory = std::function<QWidget*()>;

class LazyIndexedStack final : public QWidget {
  Q_OBJECT

public:
  struct Child {
    WidgetFactory build;
    // Identifies the child across setChildren(); another key is another child.
    QString key;
  };

  LazyIndexedStack(std::vector<Child> children, int index, QWidget* parent = nullptr);

  [[nodiscard]] int index() const { return _index; }
  void setIndex(int index);
  void setChildren(std::vector<Child> children);
  [[nodiscard]] int count() const { return int(_children.size()); }
  // The built child at `i`, or null.
  [[nodiscard]] QWidget* builtChild(int i) const;
  [[nodiscard]] QWidget* currentWidget() const { return builtChild(_index); }

  [[nodiscard]] QSize sizeHint() const override;

protected:
  void resizeEvent(QResizeEvent* event) override;

private:
  struct Slot {
    Child child;
    QPointer<QWidget> widget;
  };
  void sync();

  std::vector<Slot> _children;
  int _index;
};

enum class StackFit { loose, expand };

class OffstageIndexedStack final : public QWidget {
  Q_OBJECT

public:
  struct Options {
    StackFit sizing = StackFit::loose;
    // As a segment of a scroll view: hidden children take no space (the stack
    // is as tall as the shown child).
    bool sliver = false;
    bool maintainState = false;
    // Kept for the callers that ask for it; hidden widgets never paint here
    // and the spinners of hidden widgets stop, so animations of a hidden
    // child do not run whatever it says.
    bool maintainAnimation = false;
  };

  OffstageIndexedStack(std::vector<WidgetFactory> children, int index, Options options, QWidget* parent = nullptr);

  [[nodiscard]] int index() const { return _index; }
  void setIndex(int index);
  [[nodiscard]] const Options& options() const { return _options; }
  [[nodiscard]] int count() const { return int(_children.size()); }
  [[nodiscard]] QWidget* builtChild(int i) const;
  [[nodiscard]] bool isActivated(int i) const { return _children.at(std::size_t(i)).activated; }

  [[nodiscard]] QSize sizeHint() const override;

protected:
  void resizeEvent(QResizeEvent* event) override;

private:
  struct Inner {
    WidgetFactory build;
    QPointer<QWidget> widget;
    bool activated = false;
  };
  void sync();
  void place();

  std::vector<Inner> _children;
  int _index;
  Options _options;
};

class SliverIndexedStack final : public SliverGroup {
  Q_OBJECT

public:
  using SectionFactory = std::function<SliverSection*()>;

  SliverIndexedStack(std::vector<SectionFactory> children, int index, QObject* parent = nullptr);

  [[nodiscard]] int index() const { return _index; }
  void setIndex(int index);

private:
  void sync();

  std::vector<SectionFactory> _factories;
  int _index;
};

}  // namespace qorvi::ui
