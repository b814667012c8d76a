// The state behind every workspace card: the card's live record, the refresh
// registry of the card's views, and the stream of record changes that the
// card hands to its canvas (stored, and with `rebuild` the canvas rebuilt).
// A card type's view model derives from BaseCardViewModel<its data>.
#pragma once

#include "app/providers/refresh/refresh_manager.h"
#include "app_core/view_model/view_model_notifier.h"
#include "ccview/cc_card_config.h"
#include "streams/publish_subject.h"

#include <QCoro/QCoroTask>
#include <memory>

class QWidget;

namespace qorvi::module::custom {

// One request to store the card's record.
struct CardRecordChange {
  ccview::CCCardConfig config;
  bool rebuild = false;
};

class CardViewModel : public view_model::ViewModelNotifier {
  Q_OBJECT

public:
  explicit CardViewModel(ccview::CCCardConfig config);
  ~CardViewModel() override;

  [[nodiscard]] providers::RefreshProvider& refreshProvider() const { return *_refreshProvider; }
  // The card's live record; a card type changes its data in place and then
  // saves it (saveData) or pushes it without rebuild (pushConfig).
  [[nodiscard]] const ccview::CCCardConfig& config() const { return _config; }
  [[nodiscard]] ccview::CCCardConfig& mutableConfig() { return _config; }
  [[nodiscard]] int groupId() const { return _config.groupId; }

  // The record changes, delivered in order, until dispose.
  [[nodiscard]] streams::Stream<CardRecordChange> recordStream() const { return _records.stream(); }
  // Stores the record and rebuilds the canvas.
  void saveData() { pushConfig(true); }
  // Stores the record, rebuilding the canvas or not.
  void pushConfig(bool rebuild);
  // Hands `config` straight to the controller of the canvas around
  // `context` (stored, not rebuilt); nothing outside a canvas.
  void updateConfig(const QWidget* context, const ccview::CCCardConfig& config);

  // Completes when every view registered in the card has refreshed.
  [[nodiscard]] virtual QCoro::Task<void> refresh();
  // A record from the canvas: taken over, but the card keeps its own group.
  virtual void onConfigChanged(ccview::CCCardConfig config);
  // Closes the record stream, then stops notifying.
  virtual void dispose();
  [[nodiscard]] bool isDisposedCard() const { return _disposed; }

protected:
  // The data of the record, of the card type's class.
  template <class Data>
  [[nodiscard]] Data& dataOf() {
    if (!_config.dataAs<Data>()) _config.data = std::make_unique<Data>();
    return *_config.dataAs<Data>();
  }

private:
  std::unique_ptr<providers::RefreshProvider> _refreshProvider;
  ccview::CCCardConfig _config;
  streams::PublishSubject<CardRecordChange> _records;
  bool _disposed = false;
};

template <class Data>
class BaseCardViewModel : public CardViewModel {
public:
  explicit BaseCardViewModel(ccview::CCCardConfig config) : CardViewModel(std::move(config)) { (void)dataOf<Data>(); }

  [[nodiscard]] Data& data() { return dataOf<Data>(); }
  [[nodiscard]] const Data& data() const { return const_cast<BaseCardViewModel*>(this)->dataOf<Data>(); }
};

}  // namespace qorvi::module::custom
