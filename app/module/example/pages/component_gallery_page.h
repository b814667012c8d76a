// A developer page that shows every shared component of the theme and
// component library on one scrolling page, in the current theme: palette and
// text styles, buttons, texts, indicators, wrappers, page frames, menus,
// popovers and panels, dialogs, toasts and the loading box, status views.
// Controls that open something are live; the dialogs are also shown as still
// pictures so the page reads at a glance.
#pragma once

#include <QWidget>

class QScrollArea;

namespace qorvi::module::example {

class ComponentGalleryPage final : public QWidget {
  Q_OBJECT

public:
  explicit ComponentGalleryPage(QWidget* parent = nullptr);

  // The scrolled column holding every section.
  [[nodiscard]] QWidget* content() const { return _content; }
  [[nodiscard]] QScrollArea* scrollArea() const { return _scroll; }

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  QScrollArea* _scroll;
  QWidget* _content;
};

}  // namespace qorvi::module::example
