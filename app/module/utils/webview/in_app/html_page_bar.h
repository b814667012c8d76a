// The top bar of the HTML pages: 44 high on the page background, a back
// button that closes the route and the title centred in 18-px text, both in
// the theme's title colour; the document page's bar casts a slight shadow.
#pragma once

#include <QString>
#include <QWidget>

namespace qorvi::ui {
class GeneralIconButton;
}

namespace qorvi::webview {

class HtmlPageBar final : public QWidget {
  Q_OBJECT

public:
  HtmlPageBar(QString title, bool elevated, QWidget* parent = nullptr);

  void setTitle(QString title);
  [[nodiscard]] const QString& title() const { return _title; }
  [[nodiscard]] ui::GeneralIconButton* backButton() const { return _back; }

  [[nodiscard]] QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

private:
  QString _title;
  bool _elevated;
  ui::GeneralIconButton* _back;
};

// Pops the route `widget` sits in.
void popRouteOf(QWidget* widget);

}  // namespace qorvi::webview
