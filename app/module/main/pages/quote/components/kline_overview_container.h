// One index card with a model of its own: makes the card's model once, shows
// the card (formatted again on each of the model's notifications) and joins
// the refresh group while the card is on screen, reloading its quote and
// chart on every refresh of that group.
#pragma once

#include "app/module/main/pages/quote/components/overview_type.h"

#include <QPointer>
#include <QWidget>
#include <optional>

namespace qorvi::ui {
class RefreshContainer;
}

namespace qorvi::module::main {

class KLineOverview;
class KLineOverviewViewModel;

class KLineOverviewContainer final : public QWidget {
  Q_OBJECT

public:
  KLineOverviewContainer(QString symbol, OverviewType type, QString refreshGroup,
                         std::optional<qreal> chartHeight = std::nullopt, QWidget* parent = nullptr);
  ~KLineOverviewContainer() override;

  [[nodiscard]] KLineOverviewViewModel& model() const { return *_model; }
  [[nodiscard]] KLineOverview* card() const;
  [[nodiscard]] ui::RefreshContainer* refreshContainer() const { return _refresh; }

private:
  KLineOverviewViewModel* _model = nullptr;
  QPointer<KLineOverview> _card;
  ui::RefreshContainer* _refresh = nullptr;
};

}  // namespace qorvi::module::main
