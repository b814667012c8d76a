// The "最近浏览" tab of the left list: the recently viewed stocks and funds of
// RecentlyManager as quoted rows in two sub-tabs, kept in the manager's order
// by its change messages. A message that no longer fits the rows (a move
// index outside them, raced by a refresh) rebuilds both lists from the
// manager; mini-chart series are paired with rows by symbol.
#pragma once

#include "app/module/utils/watchlist/lists/watchlist_rows_model.h"
#include "app/providers/recently/recently_msg.h"
#include "app/quote/fund/fund_model.h"
#include "app/quote/models/quote_model.h"
#include "app/widgets/stack/tab_controller.h"
#include "app_core/view_model/view_model_notifier.h"
#include "async/generation.h"
#include "streams/subscription.h"

#include <QCoro/QCoroTask>
#include <QLabel>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

class QKeyEvent;

namespace qorvi::module::watchlist {

class SelfStockVieModel;
struct ListScrollPort;

class RecentlyViewedViewModel final : public view_model::ViewModelNotifier {
  Q_OBJECT

public:
  static constexpr int kRowHeight = 48;

  RecentlyViewedViewModel();
  ~RecentlyViewedViewModel() override;

  [[nodiscard]] const std::vector<quote::QuoteModelPtr>& stockRows() const { return _stocks; }
  [[nodiscard]] const std::vector<quote::FundModelPtr>& fundRows() const { return _funds; }
  void setTabController(ui::TabController* controller) { _tabs = controller; }
  [[nodiscard]] bool isFund() const;

  QCoro::Task<void> refreshStock();
  QCoro::Task<void> refreshFund();

  // Keyboard navigation on the selected sub-tab.
  void setSelfStock(SelfStockVieModel* model) { _selfStock = model; }
  void setScrollPort(std::function<int()> offset, std::function<int()> viewportHeight, std::function<void(int)> jumpTo,
                     std::function<bool()> hasFocus);
  bool onKeyEvent(QKeyEvent* event);
  void nextItem();
  void previousItem();
  void scrollToRow(int index);
  [[nodiscard]] int getSelectIndex(const QString& id) const;

  // Times both lists were rebuilt from the manager because a message did not fit.
  [[nodiscard]] int resyncs() const { return _resyncs; }
  void dispose();

Q_SIGNALS:
  void rowsChanged();

private:
  void onMessage(const providers::RecentlyMsg& message);
  void addStock(const QString& symbol);
  void addFund(const QString& id);
  void rebuildFromManager();
  QCoro::Task<void> initData();
  QCoro::Task<void> updateAllTimeSharing();
  QCoro::Task<void> updateTimeSharing(quote::QuoteModelPtr model);
  [[nodiscard]] QStringList assets() const;
  void changed();

  std::vector<quote::QuoteModelPtr> _stocks;
  std::vector<quote::FundModelPtr> _funds;
  QPointer<ui::TabController> _tabs;
  QPointer<SelfStockVieModel> _selfStock;
  std::function<int()> _offset;
  std::function<int()> _viewportHeight;
  std::function<void(int)> _jumpTo;
  std::function<bool()> _hasFocus;
  std::uint64_t _listener = 0;
  int _resyncs = 0;
  bool _disposedOnce = false;
};

// What a sub-tab shows with nothing viewed: "无最近浏览数据", 12 pt, centred.
class RecentlyViewedEmpty final : public QLabel {
  Q_OBJECT

public:
  explicit RecentlyViewedEmpty(QWidget* parent = nullptr);
};

// One sub-tab's list: RecentlyViewedEmpty while empty, else the header (columns
// that do not sort) over the painted rows.
class RecentlyViewedPage final : public QWidget {
  Q_OBJECT

public:
  RecentlyViewedPage(RecentlyViewedViewModel* model, bool isStock, QWidget* parent = nullptr);
  ~RecentlyViewedPage() override;
  [[nodiscard]] QWidget* list() const;
  [[nodiscard]] bool showsEmpty() const;

protected:
  void showEvent(QShowEvent* event) override;

private:
  struct Parts;
  void reload();
  void rebuildHeader();
  // The rows' display flags from the profile, the session and the left list.
  [[nodiscard]] WatchlistRowsModel::Flags flags() const;
  void applyFlags();
  std::unique_ptr<Parts> _p;
};

class RecentlyViewedContainer final : public QWidget {
  Q_OBJECT

public:
  explicit RecentlyViewedContainer(QWidget* parent = nullptr);
  ~RecentlyViewedContainer() override;

  [[nodiscard]] RecentlyViewedViewModel& viewModel() const { return *_model; }
  [[nodiscard]] ui::TabController* controller() const { return _controller; }
  [[nodiscard]] RecentlyViewedPage* stockPage() const { return _stockPage; }
  [[nodiscard]] RecentlyViewedPage* fundPage() const { return _fundPage; }

protected:
  void showEvent(QShowEvent* event) override;

private:
  void attachToSelfStock(QWidget* from);

  std::unique_ptr<RecentlyViewedViewModel> _model;
  ui::TabController* _controller = nullptr;
  RecentlyViewedPage* _stockPage = nullptr;
  RecentlyViewedPage* _fundPage = nullptr;
  streams::Subscription _quoteLoaded;
  bool _attached = false;
};

}  // namespace qorvi::module::watchlist
