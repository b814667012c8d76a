// The card types of one window engine, in registration order. Each engine
// registers the types itself at start (initCCViews); a second registration
// of a type replaces the first in its place.
#pragma once

#include "ccview/cc_card_info.h"

#include <vector>

namespace qorvi::ccview {

class CCCardManager final {
public:
  // The engine's registry.
  [[nodiscard]] static CCCardManager& shared();

  void register_(CCCardInfo info);

  // The registered info of a type, or null.
  [[nodiscard]] const CCCardInfo* find(const QString& type) const;
  // Empty functions for a type that is not registered: the caller skips the card.
  [[nodiscard]] CCCardInfo::CardBuilder cardBuilder(const QString& type) const;
  [[nodiscard]] CCCardInfo::DataBuilder dataBuilder(const QString& type) const;
  [[nodiscard]] CCCardInfo::DefaultConfigBuilder findDefaultConfig(const QString& type) const;
  // Whether a card of the type can be built.
  [[nodiscard]] bool canBuild(const QString& type) const;

  // In registration order (the toolbox sorts them by order).
  [[nodiscard]] const std::vector<CCCardInfo>& infos() const { return _infos; }

private:
  std::vector<CCCardInfo> _infos;
};

}  // namespace qorvi::ccview
