// A titled block of the company profile that loads its own data: a shaded
// title bar (title, and "查看详情" with an arrow once loaded when the block has
// a more action) over a spinner, a failure view that retries on a tap, an
// empty view, or its content.
//
// It fetches once when made and again on each retry tap; a tap while its
// fetch runs does nothing, so two answers never race for the same view. The
// failure view stays up during a retry until the answer replaces it. A new
// content from the owner replaces the old one and keeps the status.
#pragma once

#include "app/module/utils/base/load_status_view.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

class QVBoxLayout;

namespace qorvi::module::profiles {

using finance::LoadStatus;

class InfoBlock final : public QWidget {
  Q_OBJECT

public:
  // None: the fetch was superseded by another of its kind; the status stays.
  using Fetch = std::function<QCoro::Task<std::optional<LoadStatus>>()>;

  struct Options {
    QString title;
    Fetch fetchData;
    // None: the title bar shows no link and a click on it does nothing.
    std::function<void()> onMore;
    QString moreText;
  };

  // `child` is taken over.
  InfoBlock(Options options, QWidget* child, QWidget* parent = nullptr);

  [[nodiscard]] LoadStatus status() const { return _status; }
  [[nodiscard]] bool isFetching() const { return _fetching; }
  [[nodiscard]] const QString& title() const { return _options.title; }
  // Whether the title bar shows the link now.
  [[nodiscard]] bool showsMore() const { return _options.onMore && _status == LoadStatus::success; }
  [[nodiscard]] QWidget* titleBar() const;
  // The loading, failure and empty view (hidden on success).
  [[nodiscard]] QWidget* statusBody() const;
  [[nodiscard]] QWidget* child() const { return _child; }
  // The picture and text the status view shows ("" on success and loading).
  [[nodiscard]] QString noticeImage() const;
  [[nodiscard]] QString noticeText() const;

  void setChild(QWidget* child);
  // A retry: starts the fetch unless one runs.
  void onFetch();
  // A click on the title bar.
  void more();

private:
  class TitleBar;
  class StatusBody;
  QCoro::Task<void> fetch();
  void apply();

  Options _options;
  LoadStatus _status = LoadStatus::loading;
  bool _fetching = false;
  QVBoxLayout* _layout;
  TitleBar* _titleBar;
  StatusBody* _body;
  QPointer<QWidget> _child;
};

}  // namespace qorvi::module::profiles
