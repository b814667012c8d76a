// A piece of a page that is built again whenever an HTTP result has updated
// the snapshot of its security (the quote cache's changed-symbol stream).
#pragma once

#include "app/widgets/watchers/single_child_host.h"
#include "streams/subscription.h"

#include <QString>
#include <functional>

namespace qorvi::ui {

class QuoteSnapshotObserver final : public SingleChildHost {
  Q_OBJECT

public:
  // Makes the content; called once now and again on every announcement.
  using Builder = std::function<QWidget*(QWidget* host)>;

  QuoteSnapshotObserver(QString symbol, Builder builder, QWidget* parent = nullptr);

  [[nodiscard]] const QString& symbol() const { return _symbol; }
  [[nodiscard]] int buildCount() const { return _builds; }

private:
  void rebuild();

  QString _symbol;
  Builder _builder;
  int _builds = 0;
  streams::Subscription _changes;  // ends with the widget
};

}  // namespace qorvi::ui
