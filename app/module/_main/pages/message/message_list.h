// One category's messages: a data area (spinner, failed picture that retries,
// empty picture, or the list), pull-to-refresh for the first page and a 55-px
// footer that loads the next page on a tap or at the list's end. Pages are 20
// messages; a failed next page keeps the rows and its footer retries it.
#pragma once

#include "app/module/utils/base/load_status_view.h"
#include "app/providers/message_center/message_center_view_model.h"
#include "app/widgets/indicator/refresh_header.h"
#include "json/json.h"

#include <QPointer>
#include <QWidget>

class QAbstractScrollArea;

namespace qorvi::ui {
class SmartRefresher;
}

namespace qorvi::module::main2 {

class MessageCardLayout;
class MessageRows;

// The load-more row under the cards, painted.
class MessageListFooter final : public QWidget {
  Q_OBJECT

public:
  static constexpr int kHeight = 55;

  explicit MessageListFooter(std::function<void()> onTap, QWidget* parent = nullptr);

  [[nodiscard]] ui::LoadStatus status() const { return _status; }
  void setStatus(ui::LoadStatus status);
  [[nodiscard]] QString text() const;

protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

private:
  std::function<void()> _onTap;
  ui::LoadStatus _status = ui::LoadStatus::idle;
};

class MessageList final : public QWidget {
  Q_OBJECT

public:
  static constexpr int kBackToTopFrom = 10;
  static constexpr int kScrollToEndMs = 300;

  MessageList(providers::MsgCategory category, providers::MessageCenterViewModel& shared, QWidget* parent = nullptr);
  ~MessageList() override;

  [[nodiscard]] providers::MsgCategory category() const { return _category; }
  [[nodiscard]] finance::LoadStatus status() const;
  [[nodiscard]] MessageListFooter* footer() const { return _footer; }
  [[nodiscard]] QList<const MessageCardLayout*> cards() const;
  [[nodiscard]] MessageRows* rows() const { return _rows; }
  [[nodiscard]] bool showsEmpty() const { return _empty != nullptr; }
  [[nodiscard]] bool showsBackToTop() const;
  [[nodiscard]] QAbstractScrollArea* scrollArea() const;
  [[nodiscard]] ui::SmartRefresher* refresher() const { return _refresher; }

  // The first page; an initial load also sets the status and asks for the
  // unread summary afterwards.
  QCoro::Task<void> refresh(bool initialLoad);
  QCoro::Task<void> loadMore();
  void scrollToTop();
  // A tap on the footer: the rows glide to their end while the next page loads.
  void scrollToEnd();

protected:
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

private:
  void initialLoad();
  void rebuild();
  void placeBackToTop();

  providers::MsgCategory _category;
  providers::MessageCenterViewModel& _shared;
  finance::LoadStatusView* _statusView = nullptr;
  ui::SmartRefresher* _refresher = nullptr;
  MessageRows* _rows = nullptr;
  MessageListFooter* _footer = nullptr;
  QWidget* _empty = nullptr;
  QWidget* _backToTop = nullptr;
  Json _shown = Json::array();
  bool _started = false;
  bool _loadingMore = false;
};

}  // namespace qorvi::module::main2
