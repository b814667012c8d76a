// One row of the about page: the title, then on the right the value in light
// grey, the red dot when asked for and the chevron. A press runs the action.
#pragma once

#include <QWidget>
#include <functional>

namespace qorvi::module::main2 {

class AboutInfoTile final : public QWidget {
  Q_OBJECT

public:
  AboutInfoTile(std::function<QString(const QWidget*)> title, std::function<void()> action, QWidget* parent = nullptr);

  [[nodiscard]] QString title() const { return _title(this); }
  [[nodiscard]] const QString& value() const { return _value; }
  [[nodiscard]] bool dot() const { return _dot; }
  void setValue(QString value, bool dot);
  void press();

  [[nodiscard]] QSize sizeHint() const override;
  // Where the dot is painted (empty without it).
  [[nodiscard]] QRect dotRect() const;

protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

private:
  std::function<QString(const QWidget*)> _title;
  std::function<void()> _action;
  QString _value;
  bool _dot = false;
};

}  // namespace qorvi::module::main2
