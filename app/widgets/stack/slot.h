// A panel shown only while at least one slot inside it is enabled: a SlotScope
// counts the enabled Slots below it and hides its child (kept built) while the
// count is below 1. A slot's change reaches the scope on the next loop turn; a
// slot that raised the count lowers it again when it is destroyed.
#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

namespace qorvi::ui {

class SlotScope final : public QWidget {
  Q_OBJECT

public:
  SlotScope(QWidget* child, QString name, QWidget* parent = nullptr);

  [[nodiscard]] int slotCount() const { return _slotCount; }
  [[nodiscard]] QWidget* child() const { return _child; }
  [[nodiscard]] const QString& name() const { return _name; }
  // The debug line written after each change of the count.
  [[nodiscard]] QString describe() const;

  // The nearest scope at or above `widget`; null when none.
  [[nodiscard]] static SlotScope* of(const QWidget* widget);

Q_SIGNALS:
  void slotCountChanged(int count);

private:
  friend class Slot;
  void add(int delta);

  QPointer<QWidget> _child;
  QString _name;
  int _slotCount = 0;
};

class Slot final : public QWidget {
  Q_OBJECT

public:
  Slot(QWidget* child, bool enable, QWidget* parent = nullptr);
  ~Slot() override;

  [[nodiscard]] bool enable() const { return _enable; }
  void setEnable(bool enable);
  [[nodiscard]] QWidget* child() const { return _child; }

private:
  void schedule();
  void apply();

  QPointer<QWidget> _child;
  bool _enable;
  bool _pending = false;
  // The scope this slot raised, while it counts there.
  QPointer<SlotScope> _raised;
};

}  // namespace qorvi::ui
