// The derivatives search entry of the warrant lists ("港股衍生品"): a rounded
// box with a magnifier that opens the search page scoped to warrants. The
// search page hands a picked security back; the entry opens the warrant
// search result of that underlying when its security type is one the entry
// accepts.
#pragma once

#include <QColor>
#include <QRectF>
#include <QStringList>
#include <QVariantMap>
#include <QWidget>

class QPainter;

namespace qorvi::module::quotes::warrants {

// The magnifier in `box`.
void paintSearchLens(QPainter& painter, const QRectF& box, const QColor& color, qreal stroke = 1.6);
// The box with the magnifier and the hint.
void paintWarrantSearchBox(QPainter& painter, const QRectF& box, const QWidget* themed);
// Pushes the search page; `accepted` are the security types ("secType")
// whose pick opens "/warrants-search-result".
void openWarrantSearch(const QStringList& accepted);
// What the search page is handed back: true when `picked` is of an accepted
// type (its result page is then opened), false for any other.
[[nodiscard]] bool openSearchResultFor(const QVariantMap& picked, const QStringList& accepted);

class WarrantSearchEntry final : public QWidget {
  Q_OBJECT

public:
  explicit WarrantSearchEntry(QStringList accepted, QWidget* parent = nullptr);

  [[nodiscard]] const QStringList& accepted() const { return _accepted; }
  [[nodiscard]] QRect boxRect() const;

protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

private:
  QStringList _accepted;
};

}  // namespace qorvi::module::quotes::warrants
