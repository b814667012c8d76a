// The news of the user's watchlist: the sign-in prompt while nobody is
// signed in; the recommended securities while the all-stocks group is empty
// and the user never took recommendations; else the watchlist news list
// (articles, or announcements when the feed model's watchlist tab index is
// 1), made anew when that index changes. Follows the user manager, the
// watchlist manager and the feed model offered above it.
//
// On the desktop news page (a NewsViewModel above) the first item's detail
// is selected once the list has items and nothing is selected yet; there the
// list and the recommendations scroll under the hover scroll bar.
#pragma once

#include <QPointer>
#include <QWidget>

namespace qorvi::ui {
class StickyListController;
}

namespace qorvi::module::news {

class HomePageModel;
class RefreshListView;

class FavorInfoList final : public QWidget {
  Q_OBJECT

public:
  enum class Shown { none, prompt, recommends, list };

  struct Options {
    // Handed to the list or the recommendations' scroll view.
    ui::StickyListController* scrollController = nullptr;
    // The thin scroll bar that shows while the pointer is over the content.
    bool hoverScrollBar = false;
  };

  explicit FavorInfoList(Options options, QWidget* parent = nullptr);
  ~FavorInfoList() override;

  [[nodiscard]] Shown shown() const { return _shown; }
  [[nodiscard]] QWidget* content() const { return _content; }
  // The news list while it shows.
  [[nodiscard]] RefreshListView* list() const;
  // Decides again what to show (on every change it follows).
  void rebuild();

protected:
  void showEvent(QShowEvent* event) override;

private:
  void setContent(QWidget* content, Shown shown);
  void preselectDetail();

  Options _options;
  QPointer<HomePageModel> _model;
  QPointer<QWidget> _content;
  Shown _shown = Shown::none;
  int _listIndex = -1;
};

}  // namespace qorvi::module::news
