// Shows its child and, when it is updated with a value getter whose value
// differs from the previous getter's, calls back with the new value in a later
// turn of the event loop (after the current rebuild). Nothing is reported at
// creation.
#pragma once

#include <QMetaObject>
#include <QPointer>
#include <QResizeEvent>
#include <QWidget>
#include <functional>
#include <utility>

namespace qorvi::ui {

template <class T>
class ValueChangedWidget final : public QWidget {
public:
  using Getter = std::function<T()>;

  ValueChangedWidget(Getter value, QWidget* child, std::function<void(const T&)> onChanged = {},
                     QWidget* parent = nullptr)
      : QWidget(parent), _value(std::move(value)), _child(child), _onChanged(std::move(onChanged)) {
    if (_child) _child->setParent(this);
  }

  // The owner rebuilt it with a new getter.
  void rebuild(Getter value) {
    Getter old = std::exchange(_value, std::move(value));
    if (!old || !_value || !_onChanged) return;
    T next = _value();
    if (old() == next) return;
    QMetaObject::invokeMethod(
        this, [alive = QPointer<QWidget>(this), this, next = std::move(next)] {
          if (alive && _onChanged) _onChanged(next);
        },
        Qt::QueuedConnection);
  }

  [[nodiscard]] QWidget* child() const { return _child; }
  [[nodiscard]] QSize sizeHint() const override { return _child ? _child->sizeHint() : QSize(); }

protected:
  void resizeEvent(QResizeEvent* event) override {
    QWidget::resizeEvent(event);
    if (_child) _child->setGeometry(rect());
  }

private:
  Getter _value;
  QPointer<QWidget> _child;
  std::function<void(const T&)> _onChanged;
};

}  // namespace qorvi::ui
