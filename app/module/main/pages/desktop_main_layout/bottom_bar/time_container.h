// The bottom bar's market clock: the time of the chosen zone (Beijing, US
// East or US Central), ticking with the shared clock. The zone is kept in the
// global cache under "time_area_key".
#pragma once

#include "app/core/enums/component_enums.h"

#include <QDateTime>
#include <QWidget>

namespace qorvi::module::main {

// The zone stored under "time_area_key": 1 US East, 2 US Central, else Beijing.
[[nodiscard]] core::TimeArea timeAreaOfKey(qint64 stored);
[[nodiscard]] qint64 keyOfTimeArea(core::TimeArea area);

class TimeContainer final : public QWidget {
  Q_OBJECT

public:
  // Reads the stored zone and starts observing the shared clock.
  explicit TimeContainer(QWidget* parent = nullptr);
  ~TimeContainer() override;

  [[nodiscard]] core::TimeArea area() const { return _area; }
  // Shows and stores `area` (the store is not awaited).
  void setArea(core::TimeArea area);
  // The text shown for the tick at local time `now`.
  [[nodiscard]] QString currentFormatTime() const;
  [[nodiscard]] QString formatTime(core::TimeArea area) const;
  void tick(const QDateTime& now);

  [[nodiscard]] QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  core::TimeArea _area = core::TimeArea::beijing;
  QDateTime _now;
};

}  // namespace qorvi::module::main
