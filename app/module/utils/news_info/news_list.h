// The news headlines of a security, twenty a page: POST "/info/pageList" with
// the owner symbol of the security when it has one. A row opens the news
// page in a web window.
#pragma once

#include "app/module/utils/news_info/info_list.h"

namespace qorvi::ui {
class CaptureController;
}

namespace qorvi::module::news_info {

inline const QString kNewsPagePath = QStringLiteral("/info/pageList");

struct NewsItem {
  QString id;
  QString title;
  QString source;
  qint64 pubTime = 0;

  // Throws std::invalid_argument for a title, source or pubTime that is
  // missing or of another type; the id is taken whatever it is ("null").
  [[nodiscard]] static NewsItem fromJson(const Json& json);
};

class NewsList final : public InfoList<NewsItem> {
public:
  struct Options {
    // The detail page reaches the frame's reload through the list.
    bool wrapperKey = false;
    ui::CaptureController* captureController = nullptr;
  };

  NewsList(QString symbol, Options options);

  // The frame's reload when the list was given a key; else false at once.
  QCoro::Task<bool> loadData();
  // What the request names: the owner symbol, else the symbol.
  [[nodiscard]] QString assetId() const;
  // The row's web window.
  void open(const NewsItem& item) const;

  // The body of one page (tests).
  [[nodiscard]] static Json body(const QString& assetId, int pageNo);
  // One answer's `result` read into a page; throws when it does not read.
  [[nodiscard]] static std::optional<InfoPage<NewsItem>> read(const Json& result, int pageNo);

protected:
  QCoro::Task<std::optional<InfoPage<NewsItem>>> request(int pageNo) override;
  [[nodiscard]] int pageToAsk(bool refresh) const override { return refresh ? 1 : _page.value_or(0) + 1; }

private:
  Options _options;
};

}  // namespace qorvi::module::news_info
