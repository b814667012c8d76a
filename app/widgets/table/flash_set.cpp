#include "app/widgets/table/flash_set.h"

#include "animation/cycle_simulation.h"
#include "app_theme/table_style.h"

#include <QHash>
#include <unordered_map>
#include <algorithm>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <cmath>

namespace qorvi::table {

double cycleValue(std::chrono::milliseconds elapsed, std::chrono::milliseconds period) {
  const animation::CycleSimulation cycle{.durationSeconds = static_cast<double>(period.count()) / 1000.0};
  const double t = static_cast<double>(elapsed.count()) / 1000.0;
  if (period.count() <= 0 || t <= 0 || t >= cycle.durationSeconds) return 0;
  return cycle.position(t);
}

namespace {

// Whether two looks paint a cell alike (colours come from the entry).
bool sameLook(const FlashLook& a, const FlashLook& b) {
  return a.kind == b.kind && a.gradient == b.gradient && a.fillOpacity == b.fillOpacity &&
         a.borderOpacity == b.borderOpacity && a.fullBorder == b.fullBorder && a.rightBorder == b.rightBorder;
}

}  // namespace

bool FlashSet::note(const QString& identity, int column, std::optional<double> value, const FlashLook& look,
                    const theme::FlashStyle& style, qint64 nowMs) {
  auto& list = _entries[identity];
  Entry* entry = nullptr;
  for (auto& e : list) {
    if (e.column == column) entry = &e;
  }
  if (!entry) {
    list.push_back(Entry{column, value, {}, 0, 0, look});
    return false;
  }
  const std::optional<double> old = entry->value;
  entry->value = value;
  if (!old || !value || !std::isfinite(*old) || !std::isfinite(*value)) return false;
  const double diff = *value - *old;
  if (diff == 0) return false;
  if (look.kind == FlashLook::Kind::highlight && *value == 0) return false;
  const QColor color = diff > 0 ? look.rise : look.fall;
  const bool wasLive = entry->end != 0;
  if (!wasLive || entry->color != color || !sameLook(entry->look, look) || look.kind == FlashLook::Kind::highlight) {
    entry->changed = true;
  }
  entry->look = look;
  entry->color = color;
  if (look.kind == FlashLook::Kind::highlight) {
    entry->start = nowMs;
    entry->end = nowMs + style.highlightDuration.count();
  } else {
    if (!wasLive) entry->start = nowMs;
    entry->end = nowMs + (look.hold ? look.hold->count() : style.rippleHold.count());
  }
  if (!wasLive) ++_live;
  return true;
}

void FlashSet::clear() {
  _entries.clear();
  _live = 0;
}

bool FlashSet::prune(qint64 nowMs) {
  if (_live == 0) return false;
  for (auto& list : _entries) {
    for (auto& e : list) {
      if (e.end != 0 && nowMs >= e.end) {
        e.end = 0;
        --_live;
      }
    }
  }
  return _live > 0;
}

std::optional<qint64> FlashSet::nextChangeMs(qint64 nowMs) const {
  if (_live == 0) return std::nullopt;
  std::optional<qint64> next;
  for (const auto& list : _entries) {
    for (const auto& e : list) {
      if (e.end == 0) continue;
      if (e.look.kind == FlashLook::Kind::highlight || e.changed || nowMs >= e.end) return nowMs;
      if (!next || e.end < *next) next = e.end;
    }
  }
  return next;
}

bool FlashSet::hasFlash(const QString& identity) const {
  if (_live == 0) return false;
  const auto it = _entries.constFind(identity);
  if (it == _entries.constEnd()) return false;
  for (const auto& e : *it) {
    if (e.end != 0) return true;
  }
  return false;
}

std::optional<FlashSet::Sample> FlashSet::sample(const QString& identity, int column, qint64 nowMs) const {
  if (_live == 0) return std::nullopt;
  const auto it = _entries.constFind(identity);
  if (it == _entries.constEnd()) return std::nullopt;
  for (const auto& e : *it) {
    if (e.column != column || e.end == 0 || nowMs >= e.end) continue;
    Sample s;
    s.color = e.color;
    s.look = &e.look;
    if (e.look.kind == FlashLook::Kind::highlight) {
      s.strength = cycleValue(std::chrono::milliseconds(nowMs - e.start), std::chrono::milliseconds(e.end - e.start));
    } else {
      s.strength = 1;
    }
    return s;
  }
  return std::nullopt;
}

void FlashSet::paint(QPainter& painter, const QRectF& rect, const QString& identity, int column,
                     const theme::FlashStyle& style, qint64 nowMs) const {
  if (const auto s = sample(identity, column, nowMs)) paintFlash(painter, rect, *s, style);
}

namespace {

QColor flashFaded(QColor c, qreal opacity) {
  c.setAlphaF(c.alphaF() * opacity);
  return c;
}

// A left-to-right ramp from transparent to `peak`, kept per colour, opacity
// step and cell size and blitted unscaled: hundreds of cells flash at once
// under heavy pushes, and a gradient fill per cell costs about four blits.
// Opacity goes in 64 steps, finer than the eye can tell at these strengths.
const QImage& flashRamp(const QColor& peak, qreal opacity, QSize size) {
  struct Key {
    QRgb rgba;
    int step;
    int w;
    int h;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    std::size_t operator()(const Key& k) const noexcept {
      return qHashMulti(0, k.rgba, k.step, k.w, k.h);
    }
  };
  static std::unordered_map<Key, QImage, KeyHash> ramps;
  const int step = std::clamp(static_cast<int>(std::lround(opacity * 64)), 0, 64);
  const Key key{peak.rgba(), step, size.width(), size.height()};
  auto it = ramps.find(key);
  if (it == ramps.end()) {
    if (ramps.size() >= 512) ramps.clear();
    QImage ramp(size, QImage::Format_ARGB32_Premultiplied);
    ramp.fill(Qt::transparent);
    {
      QPainter rp(&ramp);
      QLinearGradient g(0, 0, size.width(), 0);
      g.setColorAt(0, flashFaded(peak, 0));
      g.setColorAt(1, flashFaded(peak, step / 64.0));
      rp.fillRect(ramp.rect(), g);
    }
    it = ramps.emplace(key, std::move(ramp)).first;
  }
  return it->second;
}

void paintRamp(QPainter& painter, const QRectF& rect, const QColor& peak, qreal opacity) {
  if (opacity <= 0 || rect.isEmpty()) return;
  // The pixels a non-antialiased fill of `rect` covers.
  const QRect cell = rect.toRect();
  // Huge cells keep the plain gradient rather than a cached bitmap.
  if (cell.width() > 1024 || cell.height() > 256) {
    QLinearGradient g(rect.topLeft(), rect.topRight());
    g.setColorAt(0, flashFaded(peak, 0));
    g.setColorAt(1, flashFaded(peak, opacity));
    painter.fillRect(rect, g);
    return;
  }
  painter.drawImage(cell.topLeft(), flashRamp(peak, std::min<qreal>(opacity, 1), cell.size()));
}

}  // namespace

void paintFlash(QPainter& painter, const QRectF& rect, const FlashSet::Sample& sample, const theme::FlashStyle& style) {
  if (!sample.color.isValid() || !sample.look) return;
  const FlashLook& look = *sample.look;
  if (look.kind == FlashLook::Kind::highlight) {
    if (sample.strength <= 0) return;
    paintRamp(painter, rect, sample.color, style.highlightPeakOpacity * sample.strength);
    return;
  }
  const QRectF box = rect.adjusted(0, style.rippleMargin, 0, -style.rippleMargin);
  if (look.gradient) {
    paintRamp(painter, box, sample.color, 1);
    return;
  }
  painter.fillRect(box, flashFaded(sample.color, look.fillOpacity));
  const QColor border = flashFaded(sample.color, look.borderOpacity);
  const qreal w = style.rippleBorder;
  painter.fillRect(QRectF(box.left(), box.top(), box.width(), w), border);
  painter.fillRect(QRectF(box.left(), box.bottom() - w, box.width(), w), border);
  const bool left = look.fullBorder || !look.rightBorder;
  const bool right = look.fullBorder || look.rightBorder;
  if (left) painter.fillRect(QRectF(box.left(), box.top(), w, box.height()), border);
  if (right) painter.fillRect(QRectF(box.right() - w, box.top(), w, box.height()), border);
}

}  // namespace qorvi::table
