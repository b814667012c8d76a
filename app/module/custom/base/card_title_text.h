// The fixed title of a card type without a search field: one line in the
// title bar's title size, a little in from the left edge, cut with an
// ellipsis when the bar is narrow. The text comes from the locale at paint
// time, and a language switch repaints it at once.
#pragma once

#include <QFont>
#include <QWidget>
#include <functional>

namespace qorvi::module::custom {

class CardTitleText final : public QWidget {
  Q_OBJECT

public:
  using Text = std::function<QString(const QWidget* context)>;

  CardTitleText(Text text, QFont::Weight weight, QWidget* parent = nullptr);

  [[nodiscard]] QString text() const;
  [[nodiscard]] QFont::Weight weight() const { return _weight; }
  [[nodiscard]] QFont titleFont() const;

protected:
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;

private:
  Text _text;
  QFont::Weight _weight;
};

}  // namespace qorvi::module::custom
