// A card's fixed title ("证券持仓", "下单交易" …): one text at the title bar's
// size and leading, in the weight the card type asks for, following the
// language and the theme.
#pragma once

#include <QFont>
#include <QWidget>
#include <functional>

namespace qorvi::module::custom {

class CardTitleText final : public QWidget {
  Q_OBJECT

public:
  // `text` is read at every paint, so a language change shows at once.
  CardTitleText(std::function<QString(const QWidget*)> text, QFont::Weight weight, QWidget* parent = nullptr);

  [[nodiscard]] QString text() const { return _text(this); }
  [[nodiscard]] QFont titleFont() const;

protected:
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;

private:
  std::function<QString(const QWidget*)> _text;
  QFont::Weight _weight;
};

}  // namespace qorvi::module::custom
