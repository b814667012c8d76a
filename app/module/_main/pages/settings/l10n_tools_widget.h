// The settings page's language row: "切换语言" on the left, the current
// language's name and a forward glyph on the right. A tap opens the language
// page, then reports the click. Painted afresh from the locale holder.
#pragma once

#include <QWidget>

namespace qorvi::module::main2 {

class L10nToolsWidget final : public QWidget {
  Q_OBJECT

public:
  inline static const QString kRoute = QStringLiteral("/main2/l10n_config");

  explicit L10nToolsWidget(QWidget* parent = nullptr);

  [[nodiscard]] QString title() const;
  [[nodiscard]] QString localeName() const;
  void tap();

  [[nodiscard]] QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
};

}  // namespace qorvi::module::main2
