// The screen state of the news and announcement windows: the security, the
// pages read so far, the item whose page the browser shows, and the paging
// flags. A page asked for while another loads is not sent; a short page ends
// the paging; the selection is made once, on the first page, and changed
// only by clicks. A failed later page keeps the items and is asked again by
// the next scroll to the end.
#pragma once

#include "app/module/utils/news_info/news_list.h"
#include "app/module/utils/news_info/notice_list.h"
#include "app/widgets/status/widget_status.h"
#include "json/json.h"
#include "state/change_notifier.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace qorvi::ui {
class WidgetStatusController;
}

namespace qorvi::module::quotes {

// One page of the list: {"result", "list"} as the main window answers.
using InfoPageFetch = std::function<QCoro::Task<Json>(QString assetId, int pageNo)>;

// What is common to both windows; the item type and its reading are the twins' own.
class InfoDetailViewModelBase : public state::ChangeNotifier {
  Q_OBJECT

public:
  InfoDetailViewModelBase(QString assetId, QString initialId, InfoPageFetch fetch, QObject* parent);
  ~InfoDetailViewModelBase() override;

  [[nodiscard]] const QString& assetId() const { return _assetId; }
  [[nodiscard]] const QString& initialId() const { return _initialId; }
  [[nodiscard]] int pageNo() const { return _pageNo; }
  [[nodiscard]] bool isLoading() const { return _isLoading; }
  [[nodiscard]] bool noMore() const { return _noMore; }
  [[nodiscard]] const std::shared_ptr<ui::WidgetStatusController>& statusController() const { return _statusController; }

  [[nodiscard]] virtual int itemCount() const = 0;
  [[nodiscard]] virtual bool isSelectedAt(int index) const = 0;
  virtual void tapAt(int index) = 0;
  // The page the browser shows; empty while nothing is selected.
  [[nodiscard]] virtual QString currentUrl() const = 0;

  // Page 1 again; "loading" without a request while a page loads.
  QCoro::Task<ui::WidgetStatus> refresh();
  // The page `pageNo`; "content" without a request once the last page was read.
  QCoro::Task<ui::WidgetStatus> getList();
  // The next page, unless one is loading.
  void nextPage();

protected:
  // Empties the items (page 1 again).
  virtual void clearItems() = 0;
  virtual void appendItems(const Json& list) = 0;
  // Page 1 read: the item of `initialId`, else the first when none is selected yet.
  virtual void selectOnFirstPage() = 0;

private:
  QString _assetId;
  QString _initialId;
  InfoPageFetch _fetch;
  int _pageNo = 1;
  bool _isLoading = false;
  bool _noMore = false;
  std::shared_ptr<ui::WidgetStatusController> _statusController;
};

class NewsDetailViewModel final : public InfoDetailViewModelBase {
  Q_OBJECT

public:
  NewsDetailViewModel(QString assetId, QString initialId, InfoPageFetch fetch = {}, QObject* parent = nullptr);

  [[nodiscard]] const std::vector<news_info::NewsItem>& items() const { return _items; }
  [[nodiscard]] const std::optional<news_info::NewsItem>& selectedItem() const { return _selected; }
  [[nodiscard]] bool isItemSelected(const news_info::NewsItem& item) const;
  void tapItem(const news_info::NewsItem& item);

  [[nodiscard]] int itemCount() const override { return static_cast<int>(_items.size()); }
  [[nodiscard]] bool isSelectedAt(int index) const override { return isItemSelected(_items.at(index)); }
  void tapAt(int index) override { tapItem(_items.at(index)); }
  [[nodiscard]] QString currentUrl() const override;

  // One element of the answer, read leniently ("id" as text).
  [[nodiscard]] static news_info::NewsItem itemOf(const Json& element);

protected:
  void clearItems() override { _items.clear(); }
  void appendItems(const Json& list) override;
  void selectOnFirstPage() override;

private:
  std::vector<news_info::NewsItem> _items;
  std::optional<news_info::NewsItem> _selected;
};

class NoticeDetailViewModel final : public InfoDetailViewModelBase {
  Q_OBJECT

public:
  // Asks for the first page at once.
  NoticeDetailViewModel(QString assetId, QString initialId, InfoPageFetch fetch = {}, QObject* parent = nullptr);

  [[nodiscard]] const std::vector<news_info::NoticeItem>& items() const { return _items; }
  [[nodiscard]] const std::optional<int>& selectedIndex() const { return _selected; }
  void tapItem(int index);

  [[nodiscard]] int itemCount() const override { return static_cast<int>(_items.size()); }
  [[nodiscard]] bool isSelectedAt(int index) const override { return _selected == index; }
  void tapAt(int index) override { tapItem(index); }
  [[nodiscard]] QString currentUrl() const override;

  [[nodiscard]] static news_info::NoticeItem itemOf(const Json& element, const QString& assetId);

protected:
  // The selected notice stays the one shown: page 1 again drops the selection
  // only together with the rows it pointed at.
  void clearItems() override;
  void appendItems(const Json& list) override;
  void selectOnFirstPage() override;

private:
  std::vector<news_info::NoticeItem> _items;
  std::optional<int> _selected;
  std::optional<news_info::NoticeItem> _selectedItem;
};

}  // namespace qorvi::module::quotes
