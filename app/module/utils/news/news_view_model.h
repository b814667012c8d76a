// The selection of one news category on the desktop news page: which item
// is selected and which detail page belongs to it, and the category's fetch
// operation and paging state in the feed model. The page's container makes
// one per shown category; the lists mark the selected row from it.
#pragma once

#include "app/module/utils/news/home_page_model.h"
#include "app/module/utils/news/info_meta.h"
#include "app/module/utils/news/news_category.h"
#include "app_core/view_model/view_model_notifier.h"

#include <QString>
#include <optional>

namespace qorvi::module::news {

class NewsStore final : public view_model::Store {
public:
  // The web page of the selected item.
  view_model::ValueState<std::optional<QString>> detailUrl = state<std::optional<QString>>();
  // Position of the selected item in the category's list; -1 none.
  view_model::ValueState<int> selectedIndex = state(-1);
};

class NewsViewModel final : public view_model::ViewModel<NewsStore> {
public:
  explicit NewsViewModel(NewsCategory category);

  [[nodiscard]] NewsCategory category() const { return _category; }
  [[nodiscard]] const QString& selectedId() const { return _selectedId; }
  [[nodiscard]] const std::optional<InfoMeta>& lastFeedState() const { return _lastFeedState; }

  // Shows another category, its first item selected.
  void changeCategory(NewsCategory category);
  // The category's fetch operation (the Hong Kong feed's for a category
  // without page list).
  [[nodiscard]] HomePageModel::FetchOperation fetchInfoData(HomePageModel& model) const;
  // The category's paging state, kept as the last feed state.
  InfoMeta filter(const HomePageModel& model);
  // Selects a news article, a column article.
  void updateCurrentNewsInfo(int index, const QString& id);
  void updateZhuanLanSelect(int index, const QString& id);
  // After a first page: the selected item still in the list, else the first.
  void onFetchCompleted(const HomePageModel& model);

private:
  void select(int index, const QString& id, const QString& section);

  NewsCategory _category;
  std::optional<InfoMeta> _lastFeedState;
  QString _selectedId;
};

}  // namespace qorvi::module::news
