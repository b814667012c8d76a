// The calling-code picker: a search zone over either the search results (or
// "未找到相关信息") or the indexed list of all regions with its index bar.
// A click on a region calls `onSelected`; in the results it first clears the
// search. The login window's region drop-down hosts it through
// RegionSelectContainer, a new one (empty search, scrolled to the current
// region) each time it opens.
#pragma once

#include "app/module/utils/region/region_select_view_model.h"
#include "app/providers/models/nation_code.h"

#include <QStringList>
#include <QWidget>
#include <functional>
#include <memory>

class QLabel;
class QLineEdit;
class QStackedWidget;

namespace qorvi::module {

class RegionIndexBar;
class RegionListView;

using RegionSelected = std::function<void(const providers::NationCodeListElement&)>;

class RegionSelectPage final : public QWidget {
  Q_OBJECT

public:
  RegionSelectPage(RegionSelectViewModel& viewModel, RegionSelected onSelected, QWidget* parent = nullptr);

  [[nodiscard]] QLineEdit* searchField() const { return _search; }
  [[nodiscard]] RegionListView* indexedList() const { return _indexed; }
  [[nodiscard]] RegionListView* resultList() const { return _results; }
  // Null without group tags.
  [[nodiscard]] RegionIndexBar* indexBar() const { return _indexBar; }
  [[nodiscard]] QLabel* noResult() const { return _noResult; }
  // The part shown under the search zone.
  [[nodiscard]] QWidget* shownPart() const;

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

private:
  void rebuild();

  RegionSelectViewModel& _vm;
  RegionSelected _onSelected;
  QLineEdit* _search;
  QWidget* _clear;
  QStackedWidget* _stack;
  RegionListView* _indexed;
  RegionListView* _results;
  QWidget* _indexedPart;
  QWidget* _resultPart;
  QWidget* _noResultPart;
  QLabel* _noResult;
  RegionIndexBar* _indexBar = nullptr;
};

class RegionSelectContainer final : public QWidget {
  Q_OBJECT

public:
  RegionSelectContainer(providers::NationCodeListElement currentRegion,
                        QList<providers::NationCodeListElement> regions, QStringList tags, RegionSelected onSelected,
                        QWidget* parent = nullptr);
  ~RegionSelectContainer() override;

  [[nodiscard]] RegionSelectViewModel& viewModel() const { return *_vm; }
  [[nodiscard]] RegionSelectPage* page() const { return _page; }

private:
  std::unique_ptr<RegionSelectViewModel> _vm;
  RegionSelectPage* _page;
};

}  // namespace qorvi::module
