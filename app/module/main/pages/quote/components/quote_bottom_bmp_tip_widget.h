// The bar under the Hong Kong ranking lists that tells a BMP user the list
// is cut to 20 rows. With its flag off it is an empty box of no height.
#pragma once

#include <QWidget>

namespace qorvi::module::main {

class QuoteBottomBMPTipWidget final : public QWidget {
  Q_OBJECT

public:
  explicit QuoteBottomBMPTipWidget(bool show, QWidget* parent = nullptr);

  void setShow(bool show);
  [[nodiscard]] bool isShown() const { return _show; }
  [[nodiscard]] QString text() const;

  [[nodiscard]] QSize sizeHint() const override;
  [[nodiscard]] QSize minimumSizeHint() const override { return {0, sizeHint().height()}; }

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  bool _show;
};

}  // namespace qorvi::module::main
