// The developer options ("/mine/developer", a development route): a list of
// two entries, the bar-and-line chart demonstration and the in-app PDF viewer
// with the deployment's test document. `BarLineChartDemo` is the chart on the
// five sample years, pushed as a plain page.
#pragma once

#include <QString>
#include <QWidget>

namespace qorvi::module {
class InfoTile;
}

namespace qorvi::module::finance {
class BarLineChart;
}

namespace qorvi::module::mine {

class DeveloperPage final : public QWidget {
  Q_OBJECT

public:
  inline static const QString kPdfViewerPath = QStringLiteral("/main2/pdfViewer");

  explicit DeveloperPage(QWidget* parent = nullptr);

  [[nodiscard]] InfoTile* chartEntry() const { return _chart; }
  [[nodiscard]] InfoTile* pdfEntry() const { return _pdf; }
  // The arguments of the PDF entry: "url" (the test document) and "title".
  [[nodiscard]] static QVariantMap pdfArguments();

  void openChartDemo();
  void openPdf();

private:
  InfoTile* _chart = nullptr;
  InfoTile* _pdf = nullptr;
};

class BarLineChartDemo final : public QWidget {
  Q_OBJECT

public:
  explicit BarLineChartDemo(QWidget* parent = nullptr);

  [[nodiscard]] finance::BarLineChart* chart() const { return _chart; }

private:
  finance::BarLineChart* _chart = nullptr;
};

}  // namespace qorvi::module::mine
