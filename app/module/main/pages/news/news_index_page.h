// The desktop news page: the top bar over the category's content (the news
// container for the news categories, kept alive while hidden; the 7×24 time
// line; the research tiles), and the 372-wide security detail at the right
// while the pane is not folded.
#pragma once

#include <QPointer>
#include <QWidget>

namespace qorvi::ui {
class LeftCenterRightLayout;
}
namespace qorvi::module {
class RightDetail;
}
namespace qorvi::module::news {
class ResearchView;
class StickyHeaderRefreshListview;
}  // namespace qorvi::module::news

namespace qorvi::module::main {

class NewsContainer;
class NewsIndexTopBar;
class NewsIndexViewModel;

class NewsIndexPage final : public QWidget {
  Q_OBJECT

public:
  explicit NewsIndexPage(NewsIndexViewModel& model, QWidget* parent = nullptr);

  // Follows the view model (called on each of its notifications).
  void rebuild();

  [[nodiscard]] NewsIndexTopBar* topBar() const { return _bar; }
  [[nodiscard]] NewsContainer* newsContainer() const;
  [[nodiscard]] news::StickyHeaderRefreshListview* timeLine() const;
  [[nodiscard]] news::ResearchView* research() const;
  [[nodiscard]] QWidget* rightDetail() const { return _right; }
  [[nodiscard]] ui::LeftCenterRightLayout* frame() const { return _frame; }

protected:
  void showEvent(QShowEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

private:
  void followFeed();

  NewsIndexViewModel& _model;
  NewsIndexTopBar* _bar = nullptr;
  QWidget* _content = nullptr;
  QPointer<NewsContainer> _news;
  QPointer<news::StickyHeaderRefreshListview> _timeLine;
  QPointer<news::ResearchView> _research;
  QWidget* _right = nullptr;
  ui::LeftCenterRightLayout* _frame = nullptr;
  bool _followingFeed = false;
};

}  // namespace qorvi::module::main
