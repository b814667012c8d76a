// The looks of the choice rows: a checkable row (check mark and title, the
// current choice on its own background so it never takes the hover tint) and
// a plain row of secondary text.
#pragma once

#include "app/widgets/menu/menu_item.h"
#include "state/watch.h"

#include <QWidget>

namespace qorvi::menu {

class CheckableMenuItemWidget final : public QWidget {
  Q_OBJECT

public:
  CheckableMenuItemWidget(CheckableMenuItem item, qreal width, QWidget* parent = nullptr);

  [[nodiscard]] const CheckableMenuItem& item() const { return _item; }
  // The title as it fits the row, cut with an ellipsis.
  [[nodiscard]] QString shownTitle() const;
  [[nodiscard]] QSize sizeHint() const override { return minimumSize(); }
  [[nodiscard]] QSize minimumSizeHint() const override { return minimumSize(); }

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  [[nodiscard]] QFont titleFont() const;

  CheckableMenuItem _item;
  state::WatchHandle _themeWatch;
};

class NormalMenuItemWidget final : public QWidget {
  Q_OBJECT

public:
  NormalMenuItemWidget(MenuItem item, qreal width, QWidget* parent = nullptr);

  [[nodiscard]] const MenuItem& item() const { return _item; }
  [[nodiscard]] QSize sizeHint() const override { return minimumSize(); }
  [[nodiscard]] QSize minimumSizeHint() const override { return minimumSize(); }

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  MenuItem _item;
  state::WatchHandle _themeWatch;
};

}  // namespace qorvi::menu
