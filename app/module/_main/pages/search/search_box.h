// The full-page security search of the route-based tab layout ("/main2/search"):
// a 56-high top bar with the pill-shaped field and the cancel text; below
// it, while nothing is typed, the history of the scope and (except for the
// warrant search) six hot stocks. Its logic is a SearchModel of its own
// (global search off, securities only).
#pragma once

#include "app/module/utils/search/search_model.h"
#include "app_core/view_model/base_state.h"
#include "frame/visibility_watcher.h"

#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

class QLineEdit;
class QScrollArea;

namespace qorvi::module::main2 {

class History;
class HotStocksView;

class SearchBox final : public view_model::BaseState {
  Q_OBJECT

public:
  explicit SearchBox(std::optional<search::SearchTypes> searchType, QWidget* parent = nullptr);
  ~SearchBox() override;

  [[nodiscard]] search::SearchModel& model() { return _model; }
  [[nodiscard]] QLineEdit* field() const { return _field; }
  [[nodiscard]] History* history() const { return _history; }
  [[nodiscard]] HotStocksView* hotStocks() const { return _hot; }
  [[nodiscard]] bool bodyShown() const;

  void cancel();
  [[nodiscard]] QWidget* cancelButton() const { return _cancel; }
  void submit();
  // The field left the screen (another route on top) or is fully back.
  void visibilityChanged(bool fullyVisible);
  // Pops the page (the route's navigator by default).
  std::function<void()> pop;

protected:
  void rebuild() override;
  void paintEvent(QPaintEvent* event) override;
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  std::optional<search::SearchTypes> _searchType;
  search::SearchModel _model;
  QLineEdit* _field = nullptr;
  QWidget* _clear = nullptr;
  QWidget* _cancel = nullptr;
  QWidget* _body = nullptr;
  History* _history = nullptr;
  HotStocksView* _hot = nullptr;
  bool _shadow = false;
  frame::VisibilityWatcher::Handle _visibility;
  std::optional<bool> _onScreen;  // the field's last reported visibility
  bool _left = false;             // it was on screen and went
};

}  // namespace qorvi::module::main2
