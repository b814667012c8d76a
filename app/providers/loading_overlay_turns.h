// The rotation, in quarter turns, published for the loading overlay: the
// K-line detail page sets 1 while it is open and 0 when it closes. The
// overlay itself is drawn upright whatever the value; nothing reads it yet.
// One per engine, offered by the main window's root; never mirrored.
#pragma once

#include "state/change_notifier.h"

namespace qorvi::providers {

class EasyLoadingTrunsProvider final : public state::ChangeNotifier {
  Q_OBJECT

public:
  [[nodiscard]] static EasyLoadingTrunsProvider& instance();

  explicit EasyLoadingTrunsProvider(QObject* parent = nullptr) : ChangeNotifier(parent) {}

  [[nodiscard]] int quarterTurns() const { return _quarterTurns; }
  // Notifies only when the value changes.
  void setQuarterTurns(int quarterTurns);

private:
  int _quarterTurns = 0;
};

}  // namespace qorvi::providers
