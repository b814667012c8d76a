// One news category of the desktop news page: the 350-wide list (the
// watchlist news for the watchlist category, else the category's refreshing
// list) with the hover scroll bar, a 1-px line, and the web page of the
// selected item over the rest, made anew whenever the detail address is set.
#pragma once

#include <QPointer>
#include <QWidget>
#include <optional>

namespace qorvi::ui {
class StickyListController;
}
namespace qorvi::webview {
class DesktopWebView;
}

namespace qorvi::module::news {
class FavorInfoList;
class HomePageModel;
class NewsViewModel;
class RefreshListView;
}  // namespace qorvi::module::news

namespace qorvi::module::main {

class NewsPage final : public QWidget {
  Q_OBJECT

public:
  NewsPage(news::NewsViewModel& model, QWidget* parent = nullptr);
  ~NewsPage() override;

  // Follows the view model's category and the feed's state.
  void rebuild();

  [[nodiscard]] QWidget* list() const { return _list; }
  [[nodiscard]] news::RefreshListView* refreshList() const;
  [[nodiscard]] news::FavorInfoList* favorList() const;
  [[nodiscard]] webview::DesktopWebView* detail() const;

protected:
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

private:
  void place();
  void showDetail();
  void watchFeed();

  news::NewsViewModel& _model;
  QPointer<news::HomePageModel> _feed;
  ui::StickyListController* _scroll = nullptr;
  QPointer<QWidget> _list;
  QPointer<webview::DesktopWebView> _detail;
  std::optional<QString> _shownUrl;
  bool _watching = false;
};

}  // namespace qorvi::module::main
