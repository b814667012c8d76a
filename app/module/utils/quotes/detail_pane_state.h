// Whether a side-bar page currently shows its right-hand detail pane (the
// watchlist home, the quote centre, news, assets). A page that embeds a
// security's detail offers one in its provider scope and flips it as the pane
// opens and folds; the detail's first-level hot keys react only while it is
// shown and the page is the active one.
#pragma once

#include "state/change_notifier.h"

class QWidget;

namespace qorvi::module {

class DetailPaneState final : public state::ChangeNotifier {
  Q_OBJECT

public:
  // `barKey` is the side-bar key of the page that offers it ("home",
  // "market", "info", "asset").
  explicit DetailPaneState(QString barKey, bool shown = false, QObject* parent = nullptr);

  [[nodiscard]] const QString& barKey() const { return _barKey; }
  [[nodiscard]] bool shown() const { return _shown; }
  // Notifies only on a change.
  void setShown(bool shown);

  // True when the nearest offered state at or above `context` belongs to the
  // active side-bar page and its pane is shown; false without one.
  [[nodiscard]] static bool isShownFor(const QWidget* context, const QString& activeBarKey);

private:
  QString _barKey;
  bool _shown;
};

}  // namespace qorvi::module
