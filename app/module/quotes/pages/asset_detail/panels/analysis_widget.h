// The detail page's analysis tab: the day's top buying and selling brokers of
// a Hong Kong security; the page's load reloads them.
#pragma once

#include "app/core/base/loadable_mixin.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QWidget>
#include <optional>

namespace qorvi::module::handicap {
class GrandBroker;
}

namespace qorvi::module::quotes {

class AnalysisWidget final : public QWidget, public base::LoadableMixin {
  Q_OBJECT

public:
  explicit AnalysisWidget(QString symbol, std::optional<base::LoadableKey> key = std::nullopt,
                          QWidget* parent = nullptr);
  ~AnalysisWidget() override;

  [[nodiscard]] const QString& symbol() const { return _symbol; }
  [[nodiscard]] handicap::GrandBroker* grandBroker() const { return _grandBroker; }

  // The brokers' reload; false when it failed or the tab has gone.
  QCoro::Task<bool> loadData() override;

private:
  QString _symbol;
  std::optional<base::LoadableKey> _key;
  handicap::GrandBroker* _grandBroker = nullptr;
};

}  // namespace qorvi::module::quotes
