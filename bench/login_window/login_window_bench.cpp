// What showing the login window costs: building the main window's root with
// nobody signed in (the login page with its QR panel loading) up to its first
// painted frame, and the page alone, next
// to a bare 704 × 428 window with one label built and painted the same way
// (goal: at most 4 times that); and encoding plus painting the QR code of a
// 120-character address (goal: at most 1 ms).
#include "app/root/window/app_main.h"
#include "app/root/session/login_page_binding.h"
#include "app/module/main/pages/user_login/login_page.h"
#include "app/module/main/pages/user_login/qr_code_info.h"
#include "app/providers/user_manager.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>
#include <benchmark/benchmark.h>

namespace {

using namespace qorvi::module::main;

// Builds, lays out and paints one frame into an image, as the first frame would.
template <class Make>
void firstFrame(benchmark::State& state, Make make) {
  QImage frame(704, 428, QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) {
    std::unique_ptr<QWidget> w(make());
    w->resize(704, 428);
    w->setAttribute(Qt::WA_DontShowOnScreen);
    w->show();
    w->render(&frame);
    benchmark::DoNotOptimize(frame.constBits());
    state.PauseTiming();
    w.reset();
    QCoreApplication::processEvents();
    state.ResumeTiming();
  }
}

void BM_AppMainSignedOutFirstFrame(benchmark::State& state) {
  qorvi::providers::UserManager::shared().resetForTesting();
  qorvi::bindLoginPage();
  {
    qorvi::AppMain probe;
    if (probe.findChild<LoginPage*>() == nullptr) {
      state.SkipWithError("the signed-out root does not build the login page at once");
      return;
    }
  }
  firstFrame(state, [] { return new qorvi::AppMain(); });
  qorvi::AppMain::setSignedOutPage({});
}
BENCHMARK(BM_AppMainSignedOutFirstFrame)->Repetitions(20)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);

void BM_LoginPageFirstFrame(benchmark::State& state) {
  qorvi::providers::UserManager::shared().resetForTesting();
  firstFrame(state, [] { return new LoginPage(); });
}
BENCHMARK(BM_LoginPageFirstFrame)->Repetitions(20)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);

void BM_BareWindowFirstFrame(benchmark::State& state) {
  firstFrame(state, [] {
    auto* w = new QWidget();
    auto* layout = new QVBoxLayout(w);
    layout->addWidget(new QLabel(QStringLiteral("宏川证券国际"), w));
    return w;
  });
}
BENCHMARK(BM_BareWindowFirstFrame)->Repetitions(20)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);

void BM_QrEncodeAndPaint120(benchmark::State& state) {
  const QString address = QStringLiteral("https://web.example.com:18088/static/pages/scan_login.html?confirm=") +
                          QString(120 - 66, u'x');
  for (auto _ : state) {
    const std::optional<QrMatrix> matrix = encodeQr(address);
    QImage image = paintQr(*matrix, 280);  // 140 points at ratio 2
    benchmark::DoNotOptimize(image.constBits());
  }
}
BENCHMARK(BM_QrEncodeAndPaint120)->Unit(benchmark::kMicrosecond);

}  // namespace
