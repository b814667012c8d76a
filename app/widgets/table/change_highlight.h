// The widget forms of the rise/fall flashes, for cells that are widgets of
// their own. HighLightContainer swells and fades a gradient once per change
// (1.5 s back and forth); RippleWell holds a gradient or a boxed flash until
// 1 s after the last change. Both compare values only for the same identity
// (a security), never flash for an absent or non-finite value, and repaint on
// the window's one flash ticker, which runs only while some flash is alive.
// Tables flash their cells through GridView::noteValue instead.
#pragma once

#include "app/widgets/table/flash_set.h"
#include "clock/clock.h"

#include <QPointer>
#include <QVariant>
#include <QWidget>
#include <optional>

namespace qorvi::frame {
class Ticker;
}

namespace qorvi::table {

// Repaints the flashing widgets of one window on its frame clock.
class FlashTicker final : public QObject {
  Q_OBJECT

public:
  [[nodiscard]] static FlashTicker& of(QWidget* widget);
  // Repaints `widget` every frame until `alive` answers false.
  void add(QWidget* widget, std::function<bool()> alive);
  [[nodiscard]] int flashingCount() const { return static_cast<int>(_widgets.size()); }

private:
  explicit FlashTicker(QWidget* window);
  void tick();

  struct Entry {
    QPointer<QWidget> widget;
    std::function<bool()> alive;
  };
  std::vector<Entry> _widgets;
  std::unique_ptr<frame::Ticker> _ticker;
};

class HighLightContainer final : public QWidget {
  Q_OBJECT

public:
  // `child` (may be null) fills the container.
  explicit HighLightContainer(QWidget* child = nullptr, QWidget* parent = nullptr,
                              clock::Clock& clock = clock::defaultClock());
  ~HighLightContainer() override;

  // The value shown now, and what it belongs to (empty: always the same).
  void setValue(std::optional<double> value, const QString& identity = {});
  [[nodiscard]] bool isFlashing() const;

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  clock::Clock& _clock;
  FlashSet _flash;
  QString _identity;
  bool _hasIdentity = false;
};

class RippleWell final : public QWidget {
  Q_OBJECT

public:
  struct Options {
    bool gradient = true;
    std::optional<QColor> riseColor;
    std::optional<QColor> fallColor;
    qreal fillOpacity = 0.15;
    qreal borderOpacity = 0.6;
    std::optional<QColor> backgroundColor;
    bool fullBorder = false;
    bool rightBorder = false;
  };

  RippleWell(QWidget* child, Options options, QWidget* parent = nullptr, clock::Clock& clock = clock::defaultClock());
  ~RippleWell() override;

  void setOptions(Options options);
  // The value shown now and what it belongs to; a new identity never flashes.
  void setValue(std::optional<double> value, const QVariant& identity = {});
  [[nodiscard]] bool isFlashing() const;
  // The colour of the running flash; invalid when idle.
  [[nodiscard]] QColor flashColor() const;

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  [[nodiscard]] FlashLook look() const;

  clock::Clock& _clock;
  Options _options;
  FlashSet _flash;
  QVariant _identity;
  bool _started = false;
};

}  // namespace qorvi::table
