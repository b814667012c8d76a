// The announcements of a security, twenty a page, from the market-data
// adapter of its market ("/v3/notice/list" for Hong Kong, "/v1/notice/list"
// otherwise). A row opens the announcement in a web window.
#pragma once

#include "app/module/utils/news_info/info_list.h"

namespace qorvi::ui {
class CaptureController;
}

namespace qorvi::module::news_info {

struct NoticeItem {
  QString noticeId;
  QString title;
  QString typeName;
  QString time;
  QString symbol;

  // Throws std::invalid_argument for a title, time or typeName that is
  // missing or not a text.
  [[nodiscard]] static NoticeItem fromJson(const Json& json, const QString& symbol);
};

class NoticeList final : public InfoList<NoticeItem> {
public:
  struct Options {
    bool wrapperKey = false;
    ui::CaptureController* captureController = nullptr;
  };

  NoticeList(QString symbol, Options options);

  QCoro::Task<bool> loadData();
  void open(const NoticeItem& item) const;

  [[nodiscard]] static QString path(const QString& symbol);
  [[nodiscard]] static Json body(const QString& symbol, int pageNum);
  // One answer's data read into a page; throws when it does not read.
  [[nodiscard]] static std::optional<InfoPage<NoticeItem>> read(const Json& data, const QString& symbol);

protected:
  QCoro::Task<std::optional<InfoPage<NoticeItem>>> request(int pageNo) override;
  // The page held is the next one to ask for.
  [[nodiscard]] int pageToAsk(bool refresh) const override { return refresh ? 1 : _page.value_or(1); }

private:
  Options _options;
};

}  // namespace qorvi::module::news_info
