// Opening the news and announcement windows of one security (kinds
// "news_detail" and "notice_detail"): the security's list on the left and
// the page of the chosen item on the right. 1100 × 720, at least 890 × 600,
// centred, resizable. Names only the kinds and their frames, so any screen
// can open them without including the windows' pages.
#pragma once

#include <QCoro/QCoroTask>
#include <QSize>
#include <QString>

namespace qorvi::window {
struct WindowOptions;
}

namespace qorvi::module::self_select {

// The arguments of both kinds: "assetId", "id" (the item to show first) and
// "stockName" (for the title).
struct InfoDetailArguments {
  QString assetId;
  QString id;
  QString stockName;
};

class NewsDetailWindow final {
public:
  inline static const QString kType = QStringLiteral("news_detail");
  static constexpr QSize kSize{1100, 720};
  static constexpr QSize kMinimumSize{890, 600};

  NewsDetailWindow() = delete;

  static QCoro::Task<void> show(QString assetId, QString id, QString stockName);
  [[nodiscard]] static window::WindowOptions windowOptions();
};

class NoticeDetailWindow final {
public:
  inline static const QString kType = QStringLiteral("notice_detail");

  NoticeDetailWindow() = delete;

  static QCoro::Task<void> show(QString assetId, QString id, QString stockName);
};

}  // namespace qorvi::module::self_select
