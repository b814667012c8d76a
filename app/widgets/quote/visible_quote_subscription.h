// Live quotes for the rows a view shows: one registration per view, for the
// securities of the rows in view and 10 rows either side. As the view scrolls
// the registration is changed in place, so each socket update carries only
// the rows that came in or went out; while the range keeps changing that
// happens at most once per 250 ms, and once more when it settles. Never one
// registration per row.
#pragma once

#include "app/quote/service/quote_listeners.h"
#include "app/widgets/quote/quote_registration.h"
#include "clock/clock.h"

#include <QObject>
#include <QStringList>
#include <chrono>
#include <functional>
#include <memory>
#include <vector>

namespace qorvi::table {
class GridView;
}

namespace qorvi::ui {

class VisibleQuoteSubscription final : public QObject {
  Q_OBJECT

public:
  static constexpr int kMargin = 10;
  static constexpr std::chrono::milliseconds kInterval{250};

  struct Options {
    std::vector<quote::MessageReqCmd> types;
    // The commands of one row's security, where rows differ in kind (a
    // watchlist mixes stocks, warrants and indices); none: `types` for every
    // row. An empty set: the row asks for nothing.
    std::function<std::vector<quote::MessageReqCmd>(int row)> commandsOf;
    // The security of a row; empty: the row asks for nothing.
    std::function<QString(int row)> identityOf;
    std::function<int()> rowCount;
    std::function<void(const quote::Dispatcher&)> onChanged;
    std::function<void()> onConnected;
    std::function<void(quote::MarketType)> onQuoteResetRefresh;
  };

  explicit VisibleQuoteSubscription(Options options, QObject* parent = nullptr,
                                    clock::Clock& clock = clock::defaultClock());
  ~VisibleQuoteSubscription() override;

  // Follows `view`: its visible range and its data resets. Identities come
  // from the view's model unless `options` gives them. Owned by the view.
  static VisibleQuoteSubscription* attach(table::GridView* view, Options options,
                                          clock::Clock& clock = clock::defaultClock());

  // Rows in view, inclusive; (-1, -1): none.
  void setVisibleRange(int first, int last);
  // The rows' securities changed without the range moving (new data, a re-sort).
  void refresh();
  // Off: the registration goes; on: it comes back with the current rows.
  void setSubscribed(bool on);
  [[nodiscard]] bool isSubscribed() const { return _subscribed; }

  // The securities asked for now, in row order.
  [[nodiscard]] const QStringList& symbols() const { return _symbols; }
  // The securities asked for with `cmd` now.
  [[nodiscard]] QStringList symbolsFor(quote::MessageReqCmd cmd) const;
  [[nodiscard]] bool isRegistered() const { return _registration->isHeld(); }
  // Changes handed to the service (the first registration included).
  [[nodiscard]] int updateCount() const { return _updates; }

private:
  void schedule();
  void onWindowEnd();
  void apply();
  // The rows' securities with their commands, in row order.
  struct Want {
    QString symbol;
    std::vector<quote::MessageReqCmd> commands;
  };
  [[nodiscard]] std::vector<Want> wanted() const;
  [[nodiscard]] std::vector<quote::Subscriber> subscriptionsFor(const std::vector<Want>& wants) const;

  Options _options;
  clock::Clock& _clock;
  std::unique_ptr<QuoteRegistration> _registration;
  int _first = -1;
  int _last = -1;
  bool _subscribed = true;
  bool _dirty = false;
  qint64 _lastUpdateMs = -1;
  clock::Timer _window;
  QStringList _symbols;
  std::vector<Want> _wants;
  int _updates = 0;
};

}  // namespace qorvi::ui
