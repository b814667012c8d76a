// The page of the news and announcement windows: the security's list on the
// left (280 px up to a window of 890, a quarter of every pixel beyond, at most
// 360), a 1-px line, and the embedded browser with the chosen item's page.
// The list sits in a status container that runs the first load after its
// first frame and offers a retry on its error view. Scrolling to within 50 px
// of the end asks for the next page; while a later page loads, a last row
// says "加载中...".
#pragma once

#include <QAbstractScrollArea>
#include <QDateTime>
#include <QPointer>
#include <QWidget>

namespace qorvi::ui {
class StatusContainer;
}
namespace qorvi::webview {
class DesktopWebView;
}

namespace qorvi::module::quotes {

class InfoDetailViewModelBase;
struct InfoRowLook;

// The painted list of one window: rows of the view model, then the loading row.
class InfoDetailList final : public QAbstractScrollArea {
  Q_OBJECT

public:
  using LookOf = std::function<InfoRowLook(int index, bool selected, bool hovered)>;

  InfoDetailList(InfoDetailViewModelBase& model, LookOf lookOf, QWidget* parent = nullptr);

  [[nodiscard]] int rowAt(QPoint viewportPos) const;
  [[nodiscard]] QRect rowRect(int index) const;
  [[nodiscard]] bool showsLoadingRow() const;
  [[nodiscard]] int contentHeight() const;

protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

private:
  void relayout();
  void onScrolled();

  InfoDetailViewModelBase& _model;
  LookOf _lookOf;
  int _hovered = -1;
};

class InfoDetailPage : public QWidget {
  Q_OBJECT

public:
  [[nodiscard]] static int listWidth(int windowWidth);

  [[nodiscard]] ui::StatusContainer* status() const { return _status; }
  [[nodiscard]] InfoDetailList* list() const { return _list; }
  [[nodiscard]] webview::DesktopWebView* browser() const { return _browser; }
  [[nodiscard]] QWidget* left() const { return _left; }

protected:
  InfoDetailPage(InfoDetailViewModelBase& model, InfoDetailList::LookOf lookOf, QWidget* parent);
  void resizeEvent(QResizeEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

private:
  void follow();

  InfoDetailViewModelBase& _model;
  QWidget* _left = nullptr;
  ui::StatusContainer* _status = nullptr;
  QPointer<InfoDetailList> _list;
  webview::DesktopWebView* _browser = nullptr;
};

class NewsDetailViewModel;
class NoticeDetailViewModel;

class NewsDetailPage final : public InfoDetailPage {
  Q_OBJECT

public:
  explicit NewsDetailPage(NewsDetailViewModel& model, QWidget* parent = nullptr);
};

class NoticeDetailPage final : public InfoDetailPage {
  Q_OBJECT

public:
  explicit NoticeDetailPage(NoticeDetailViewModel& model, QWidget* parent = nullptr);
};

}  // namespace qorvi::module::quotes
