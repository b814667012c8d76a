// What a card thumbnail costs: a 1,200 × 800 card (a grid of labelled cells
// over a gradient, like a quote card) captured at pixel ratio 0.3 and encoded
// as PNG, as the card workspace does for each tab of an exported layout.
// Target: under 25 ms per capture.
#include "app/widgets/capture/capture_controller.h"

#include <QGridLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <benchmark/benchmark.h>

namespace {

using namespace qorvi::ui;

class Card final : public QWidget {
protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    QLinearGradient g(0, 0, width(), height());
    g.setColorAt(0, QColor(0x1E, 0x22, 0x2B));
    g.setColorAt(1, QColor(0x2F, 0x6B, 0xF6));
    p.fillRect(rect(), g);
  }
};

void BM_CaptureCardAtPointThree(benchmark::State& state) {
  auto* card = new Card;
  auto* grid = new QGridLayout(card);
  for (int r = 0; r < 20; ++r) {
    for (int c = 0; c < 6; ++c) {
      grid->addWidget(new QLabel(QStringLiteral("00700.hk %1.%2").arg(r).arg(c)), r, c);
    }
  }
  CaptureDetector detector(card, {.index = 0});
  detector.resize(1200, 800);
  detector.ensurePolished();
  for (auto _ : state) {
    const std::optional<QByteArray> png = CaptureController::renderPng(&detector, 0.3);
    benchmark::DoNotOptimize(png);
    if (!png) state.SkipWithError("capture failed");
  }
}
BENCHMARK(BM_CaptureCardAtPointThree)->Unit(benchmark::kMillisecond);

}  // namespace
