// The news and announcement windows of one security (kinds "news_detail" and
// "notice_detail"): titled "新闻-" / "公告-" + name + "(" + symbol + ")", each
// answering the state sharing and the quote relay; the announcement window
// also offers the engine's watchlist. The window shows the one security of
// its arguments for its whole life.
#pragma once

#include "app/core/window/window_info.h"
#include "app/module/utils/self_select/news_detail_window.h"

#include <QWidget>

namespace qorvi::module::quotes {

class NewsDetailViewModel;
class NoticeDetailViewModel;
class NewsDetailPage;
class NoticeDetailPage;

// The arguments as a window receives them; a missing value is the empty text.
[[nodiscard]] self_select::InfoDetailArguments infoDetailArguments(const Json& arguments);
// The localised word, "-", the name and the symbol in brackets.
[[nodiscard]] QString infoDetailTitle(const QString& word, const self_select::InfoDetailArguments& a);

class NewsDetailContainer final : public QWidget {
  Q_OBJECT

public:
  NewsDetailContainer(QString assetId, QString id, QWidget* parent = nullptr);
  [[nodiscard]] NewsDetailViewModel* model() const { return _model; }
  [[nodiscard]] NewsDetailPage* page() const { return _page; }

private:
  NewsDetailViewModel* _model;
  NewsDetailPage* _page;
};

class NoticeDetailContainer final : public QWidget {
  Q_OBJECT

public:
  NoticeDetailContainer(QString assetId, QString id, QWidget* parent = nullptr);
  [[nodiscard]] NoticeDetailViewModel* model() const { return _model; }
  [[nodiscard]] NoticeDetailPage* page() const { return _page; }

private:
  NoticeDetailViewModel* _model;
  NoticeDetailPage* _page;
};

class NewsDetailWindowInfo final : public window::WindowInfo {
  Q_OBJECT

public:
  explicit NewsDetailWindowInfo(self_select::InfoDetailArguments arguments);

  [[nodiscard]] QString type() const override;
  [[nodiscard]] QString title(const QWidget* context) const override;
  [[nodiscard]] window::MethodGroupTable methodGroups() override;
  [[nodiscard]] QWidget* windowEntry(QWidget* parent) override;

private:
  self_select::InfoDetailArguments _arguments;
};

class NoticeDetailWindowInfo final : public window::WindowInfo {
  Q_OBJECT

public:
  explicit NoticeDetailWindowInfo(self_select::InfoDetailArguments arguments);

  [[nodiscard]] QString type() const override;
  [[nodiscard]] QString title(const QWidget* context) const override;
  [[nodiscard]] window::MethodGroupTable methodGroups() override;
  void provide(state::ProviderScope& scope) override;
  [[nodiscard]] QWidget* windowEntry(QWidget* parent) override;

private:
  self_select::InfoDetailArguments _arguments;
};

// Registers both kinds with this engine's window manager.
void registerNewsDetailWindows();

}  // namespace qorvi::module::quotes
