// The handle through which the owner of a text field moves the keyboard focus
// to it and hears when the field gains or loses it. Giving a field a handle
// also makes it watch Caps Lock.
#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

namespace qorvi::ui {

class FocusHandle final : public QObject {
  Q_OBJECT

public:
  using QObject::QObject;

  // The field this handle serves; the field attaches itself.
  void attach(QWidget* target) { _target = target; }
  [[nodiscard]] QWidget* target() const { return _target; }

  [[nodiscard]] bool hasFocus() const { return _target && _target->hasFocus(); }
  void requestFocus() {
    if (_target) _target->setFocus(Qt::OtherFocusReason);
  }
  void unfocus() {
    if (_target) _target->clearFocus();
  }

Q_SIGNALS:
  void focusChanged(bool hasFocus);

private:
  QPointer<QWidget> _target;
};

}  // namespace qorvi::ui
