// Rows that scroll sideways together. A SliderScope holds one common offset;
// every SliderScrollView below it joins the scope after its first frame,
// jumps to the common offset and follows it, and sets it when its own scroll
// moves. A row built later starts at the common offset; a row without a scope
// scrolls on its own.
#pragma once

#include <QObject>
#include <QPointer>
#include <QScrollArea>
#include <QWidget>
#include <functional>

namespace qorvi::ui {

// The common horizontal offset of a scope.
class SliderOffset final : public QObject {
  Q_OBJECT

public:
  using QObject::QObject;

  [[nodiscard]] int value() const { return _value; }
  void setValue(int value);

Q_SIGNALS:
  void changed(int value);

private:
  int _value = 0;
};

class SliderScope final : public QWidget {
  Q_OBJECT

public:
  explicit SliderScope(QWidget* child, QWidget* parent = nullptr);

  [[nodiscard]] SliderOffset* offset() const { return _offset; }
  // The nearest scope at or above `widget`.
  [[nodiscard]] static SliderScope* of(const QWidget* widget);

  [[nodiscard]] QSize sizeHint() const override;

protected:
  void resizeEvent(QResizeEvent* event) override;

private:
  QPointer<QWidget> _child;
  SliderOffset* _offset;
};

// One row's horizontal scroll view: clamped at both ends, no vertical scroll.
class SliderScrollView final : public QScrollArea {
  Q_OBJECT

public:
  explicit SliderScrollView(QWidget* sections, QWidget* parent = nullptr);

  [[nodiscard]] int offset() const;
  [[nodiscard]] SliderOffset* scopeOffset() const { return _scope; }

private:
  void join();
  void scrolled(int value);
  void follow(int value);

  QPointer<SliderOffset> _scope;
};

// Wraps the sections in a SliderScrollView and lets the owner place it (a
// ranking header puts it beside its fixed columns).
struct SliderTileBuilder {
  using Builder = std::function<QWidget*(SliderScrollView* row)>;
  [[nodiscard]] static QWidget* build(QWidget* sections, const Builder& builder);
};

}  // namespace qorvi::ui
