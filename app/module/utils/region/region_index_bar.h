// The group index at the right of the calling-code list: "*" then the group
// tags in 10-point grey. Pressing or dragging along it picks the group under
// the pointer; the list jumps there and shows the hint box meanwhile.
#pragma once

#include <QStringList>
#include <QWidget>
#include <optional>

namespace qorvi::module {

class RegionIndexBar final : public QWidget {
  Q_OBJECT

public:
  explicit RegionIndexBar(QStringList letters, QWidget* parent = nullptr);

  [[nodiscard]] const QStringList& letters() const { return _letters; }
  [[nodiscard]] int letterAt(int y) const;
  [[nodiscard]] QSize sizeHint() const override;

Q_SIGNALS:
  // A letter under the pointer while pressed; none once released.
  void picked(std::optional<QString> letter);

protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

private:
  [[nodiscard]] int top() const;
  void pickAt(int y);

  QStringList _letters;
  int _current = -1;
};

}  // namespace qorvi::module
