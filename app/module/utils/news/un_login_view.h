// The watchlist news while nobody is signed in: the theme's empty picture
// (120 wide), "登录查看自选股票资讯" and the round "立即登录" button, which
// runs the user-login action.
#pragma once

#include <QWidget>

namespace qorvi::ui {
class BottonRound;
}

namespace qorvi::module::news {

class UnLoginView final : public QWidget {
  Q_OBJECT

public:
  explicit UnLoginView(QWidget* parent = nullptr);

  [[nodiscard]] ui::BottonRound* loginButton() const { return _button; }
  // The picture's box, in the view's coordinates.
  [[nodiscard]] QRect pictureRect() const;
  [[nodiscard]] QString prompt() const;

protected:
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

private:
  [[nodiscard]] QFont promptFont() const;
  [[nodiscard]] int contentTop() const;
  void place();
  ui::BottonRound* makeButton();

  ui::BottonRound* _button = nullptr;
};

}  // namespace qorvi::module::news
