// The frame of a Hong Kong tab card: a gap above, then a header row (the
// title at the left, a forward arrow at the right, a thin line under it) that
// answers a tap with the card's action, then the card's content.
#pragma once

#include <QString>
#include <QWidget>
#include <functional>

class QVBoxLayout;

namespace qorvi::module::main2::market {

class HkCardFrame final : public QWidget {
  Q_OBJECT

public:
  HkCardFrame(QString title, std::function<void()> onTap, QWidget* parent = nullptr);

  // Appends a piece of content under the header (the frame takes it).
  void addContent(QWidget* content, int stretch = 0);
  void setTitle(QString title);
  [[nodiscard]] const QString& title() const { return _title; }
  // The header row's box; a tap inside runs the card's action.
  [[nodiscard]] QRect headerRect() const;
  void tapHeader();

protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

private:
  [[nodiscard]] QFont titleFont() const;
  [[nodiscard]] int headerHeight() const;

  QString _title;
  std::function<void()> _onTap;
  QVBoxLayout* _column = nullptr;
  bool _pressed = false;
};

}  // namespace qorvi::module::main2::market
