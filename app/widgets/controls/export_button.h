// The outlined "导出" button of tables: an export picture and the label in a
// bordered box, the hand cursor, and presses throttled to one per 300 ms. It
// exports nothing itself; the page's action does the work.
#pragma once

#include "clock/clock.h"

#include <QWidget>
#include <functional>

namespace qorvi::ui {

class MouseTapCursorContainer;

class ExportButton final : public QWidget {
  Q_OBJECT

public:
  static inline const QString kIcon = QStringLiteral("assets/icons/custom_icon_export.svg");

  explicit ExportButton(std::function<void()> onTap, QWidget* parent = nullptr,
                        clock::Clock& clock = clock::defaultClock());

  // The bordered box, in this widget's coordinates (after the leading gap).
  [[nodiscard]] QRect boxRect() const;
  [[nodiscard]] QString label() const;

  [[nodiscard]] QSize sizeHint() const override;
  [[nodiscard]] QSize minimumSizeHint() const override { return sizeHint(); }

protected:
  void resizeEvent(QResizeEvent* event) override;

private:
  MouseTapCursorContainer* _tap;
};

}  // namespace qorvi::ui
