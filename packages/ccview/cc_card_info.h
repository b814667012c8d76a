// What a card type declares about itself: how to build its card and read its
// data, the record of a new card of the type, its toolbox icon, title and
// place, and how a template file's card of the type is imported.
#pragma once

#include "ccview/cc_card_config.h"
#include "json/json.h"

#include <QString>
#include <functional>
#include <memory>

class QWidget;

namespace qorvi::ccview {

class CCCard;
// The outcome of importing one card of a template file; the importer defines it.
class CCCardImportResult;

struct CCCardInfo {
  using CardBuilder = std::function<std::shared_ptr<CCCard>(const CCCardConfig& config)>;
  // Reads the type's "data" object; may throw on data it cannot read.
  using DataBuilder = std::function<std::unique_ptr<CCCardData>(const Json& object)>;
  // A new card at (x, y) with that stacking value: a fresh id, the type's
  // sizes and limits, default data, group 0.
  using DefaultConfigBuilder = std::function<CCCardConfig(double x, double y, int zIndex)>;
  // The toolbox icon, 40 × 40.
  using IconBuilder = std::function<QWidget*(QWidget* parent)>;
  using TitleBuilder = std::function<QString(const QWidget* context)>;
  // The importer face of the type: (build number of the file, card object).
  using ImportCard = std::function<std::shared_ptr<const CCCardImportResult>(int buildNumber, const Json& card)>;

  static constexpr int kIconSize = 40;

  CardBuilder cardBuilder;
  DataBuilder dataBuilder;
  DefaultConfigBuilder defaultConfigBuilder;
  IconBuilder iconBuilder;
  int order = 0;
  TitleBuilder titleBuilder;
  QString type;
  ImportCard importCard;
};

}  // namespace qorvi::ccview
