// The change flashes of one table, keyed by (row identity, column) so that a
// re-sort or a row reused for another security never flashes a change that
// did not happen. Two looks: the back-and-forth highlight (a gradient that
// swells to its peak and fades, once per change) and the ripple (a gradient
// or a boxed fill held for a while after the last change). The owner notes
// every value it shows; the view paints the flashes and keeps its frame clock
// running only while one is alive.
#pragma once

#include <QColor>
#include <QHash>
#include <QRectF>
#include <QString>
#include <chrono>
#include <optional>
#include <vector>

class QPainter;

namespace qorvi::theme {
struct FlashStyle;
}

namespace qorvi::table {

struct FlashLook {
  enum class Kind : unsigned char { highlight, ripple };
  Kind kind = Kind::highlight;
  // The colours of a rise and a fall; an invalid one never flashes.
  QColor rise;
  QColor fall;
  // Ripple: gradient, else boxed with a fill and a border.
  bool gradient = true;
  qreal fillOpacity = 0.15;
  qreal borderOpacity = 0.6;
  bool fullBorder = false;
  bool rightBorder = false;
  // Ripple: how long the colour holds after the last change; none: the style's.
  std::optional<std::chrono::milliseconds> hold;
};

// The value of a back-and-forth cycle of `period` at `elapsed`: 0 → 1 in the
// first half, 1 → 0 in the second, 0 after.
[[nodiscard]] double cycleValue(std::chrono::milliseconds elapsed, std::chrono::milliseconds period);

class FlashSet final {
public:
  // Notes the value a cell shows now (at `nowMs`); true when it starts or
  // extends a flash. The first value of a key, an equal or absent value, a
  // value that is not finite and (highlight) a new value of 0 never flash.
  bool note(const QString& identity, int column, std::optional<double> value, const FlashLook& look,
            const theme::FlashStyle& style, qint64 nowMs);
  // Forgets every flash and value (the rows were replaced by rows without
  // identity).
  void clear();
  // Drops flashes that ended; true while some are alive.
  bool prune(qint64 nowMs);
  [[nodiscard]] bool empty() const { return _live == 0; }
  [[nodiscard]] int liveCount() const { return _live; }
  [[nodiscard]] bool hasFlash(const QString& identity) const;
  // When a flash next looks different: `nowMs` while a highlight cycles or a
  // started or recoloured cell waits for its repaint, else the earliest end
  // of a held ripple; none while nothing flashes.
  [[nodiscard]] std::optional<qint64> nextChangeMs(qint64 nowMs) const;
  // Calls `visit(column)` for each cell of the row that flashes (or ended
  // since the last prune and still shows its last step).
  template <class Visit>
  void forEachFlashingColumn(const QString& identity, Visit&& visit) const {
    if (_live == 0) return;
    const auto it = _entries.constFind(identity);
    if (it == _entries.constEnd()) return;
    for (const auto& e : *it) {
      if (e.end != 0) visit(e.column);
    }
  }
  // Calls `visit(column)` for each cell of the row whose flash looks
  // different at `nowMs` than when last visited: a highlight on every frame
  // of its cycle, a ripple (a held look) only when it starts, changes colour
  // and ends. Hundreds of held ripples then cost no repaint between.
  template <class Visit>
  void forEachChangingColumn(const QString& identity, qint64 nowMs, Visit&& visit) {
    if (_live == 0) return;
    const auto it = _entries.find(identity);
    if (it == _entries.end()) return;
    for (auto& e : *it) {
      if (e.end == 0) continue;
      if (e.look.kind == FlashLook::Kind::highlight || e.changed || nowMs >= e.end) {
        e.changed = false;
        visit(e.column);
      }
    }
  }
  // Colour and strength (0–1) of the flash of a cell now; none when idle.
  struct Sample {
    QColor color;
    double strength = 0;
    const FlashLook* look = nullptr;
  };
  [[nodiscard]] std::optional<Sample> sample(const QString& identity, int column, qint64 nowMs) const;
  // Paints the flash of the cell (if any) into `rect`.
  void paint(QPainter& painter, const QRectF& rect, const QString& identity, int column, const theme::FlashStyle& style,
             qint64 nowMs) const;

private:
  struct Entry {
    int column = -1;
    std::optional<double> value;
    QColor color;
    qint64 start = 0;
    qint64 end = 0;  // 0: not flashing
    FlashLook look;
    // Started or took another colour since its cell was last repainted.
    bool changed = false;
  };
  QHash<QString, std::vector<Entry>> _entries;
  int _live = 0;
};

// Paints a flash sample into `rect` (shared with the widget forms).
void paintFlash(QPainter& painter, const QRectF& rect, const FlashSet::Sample& sample, const theme::FlashStyle& style);

}  // namespace qorvi::table
