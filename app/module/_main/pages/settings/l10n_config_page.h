// The language page: "简体中文" (zh_CN) and "繁體中文" (zh_HK) under the bar
// titled "切换语言", the current one ticked. A tap sets the locale of this
// window; the page stays open and follows the locale, title included.
#pragma once

#include "app/providers/l10n/l10n_provider.h"

#include <QWidget>
#include <array>

namespace qorvi::ui {
class GeneralScaffold;
}

namespace qorvi::module::main2 {

// The two rows, painted, with a divider between them.
class L10nConfigList final : public QWidget {
  Q_OBJECT

public:
  struct Row {
    QString name;
    l10n::AppLocale locale;
  };
  // English is not offered.
  [[nodiscard]] static const std::array<Row, 2>& rows();

  explicit L10nConfigList(QWidget* parent = nullptr);

  [[nodiscard]] QRect rowRect(int index) const;
  // The row whose locale is the provider's, or -1.
  [[nodiscard]] int tickedRow() const;
  // A tap on a row: sets its locale (again, when it is the current one).
  void tap(int index);

  [[nodiscard]] QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
};

class L10nConfigPage final : public QWidget {
  Q_OBJECT

public:
  explicit L10nConfigPage(QWidget* parent = nullptr);

  [[nodiscard]] ui::GeneralScaffold* scaffold() const { return _scaffold; }
  [[nodiscard]] L10nConfigList* list() const { return _list; }
  [[nodiscard]] QString title() const;

private:
  void rebuild();

  ui::GeneralScaffold* _scaffold = nullptr;
  L10nConfigList* _list = nullptr;
};

}  // namespace qorvi::module::main2
