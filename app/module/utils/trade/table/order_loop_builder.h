// Wraps the order and position area in a visibility observer: each report
// records whether the child is fully in view. Nothing else reads the record
// yet; no timer, no reload.
#pragma once

#include <QString>
#include <QWidget>

namespace qorvi::module::trade {

class OrderLoopBuilder final : public QWidget {
  Q_OBJECT

public:
  static inline const QString kVisibilityKey = QStringLiteral("OrderLoopBuilder");

  OrderLoopBuilder(QString key, QWidget* child, QWidget* parent = nullptr);

  [[nodiscard]] QWidget* child() const { return _child; }
  [[nodiscard]] const QString& key() const { return _key; }
  [[nodiscard]] bool isFullyVisible() const { return _fullyVisible; }
  // Reads the child's visible share now and records it.
  void report();

protected:
  bool event(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

private:
  QString _key;
  QWidget* _child;
  bool _fullyVisible = false;
};

}  // namespace qorvi::module::trade
