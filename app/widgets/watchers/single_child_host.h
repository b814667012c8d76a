// A widget that shows one child filling it; the base of the wrappers that only
// watch something and leave their child's look alone.
#pragma once

#include <QPointer>
#include <QWidget>

class QVBoxLayout;

namespace qorvi::ui {

class SingleChildHost : public QWidget {
  Q_OBJECT

public:
  explicit SingleChildHost(QWidget* child = nullptr, QWidget* parent = nullptr);

  [[nodiscard]] QWidget* child() const { return _child; }
  // Replaces the child; the previous one is deleted unless it is `child`.
  void setChild(QWidget* child);

private:
  QVBoxLayout* _layout;
  QPointer<QWidget> _child;
};

}  // namespace qorvi::ui
