// The pages of a tab controller: a page is built the first time its tab is
// selected and kept from then on; only the selected one shows. Sideways
// wheel turns (a touchpad swipe) move to the neighbouring page unless the
// owner turns swiping off.
#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>
#include <vector>

namespace qorvi::ui {

class TabController;

class TabBarView final : public QWidget {
  Q_OBJECT

public:
  // Builds the page of a tab as a child of `parent`.
  using PageBuilder = std::function<QWidget*(int index, QWidget* parent)>;

  TabBarView(TabController* controller, PageBuilder builder, QWidget* parent = nullptr);

  void setSwipeEnabled(bool enabled) { _swipe = enabled; }
  [[nodiscard]] bool swipeEnabled() const { return _swipe; }
  // The page of a tab, null while it was never shown.
  [[nodiscard]] QWidget* page(int index) const;
  [[nodiscard]] QWidget* currentPage() const { return page(_shown); }
  [[nodiscard]] int builtCount() const;

  [[nodiscard]] QSize sizeHint() const override;

protected:
  void resizeEvent(QResizeEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;

private:
  void showIndex(int index);

  QPointer<TabController> _controller;
  PageBuilder _builder;
  std::vector<QPointer<QWidget>> _pages;
  int _shown = -1;
  bool _swipe = true;
  int _swipeAccumulated = 0;
};

}  // namespace qorvi::ui
