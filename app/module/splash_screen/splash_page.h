// The splash screen: the image scaled to cover the page, tapped to open its
// link, and a skip button in the top-right corner counting down ("跳过 3S").
#pragma once

#include <QWidget>

namespace qorvi::splash {
class SplashScreenManager;
}

namespace qorvi::module::splash_screen {

class SplashPageViewModel;
class SplashSkipButton;

class SplashPage final : public QWidget {
  Q_OBJECT

public:
  static constexpr char kPageKey[] = "splash_page_key";
  static constexpr char kSkipKey[] = "splash_skip";

  SplashPage(SplashPageViewModel& viewModel, const splash::SplashScreenManager& manager, QWidget* parent = nullptr);

  // The skip button's text for `seconds` left.
  [[nodiscard]] static QString skipLabel(int seconds);
  [[nodiscard]] SplashSkipButton* skipButton() const { return _skip; }

protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

private:
  void placeSkip();

  SplashPageViewModel& _viewModel;
  const splash::SplashScreenManager& _manager;
  SplashSkipButton* _skip;
};

class SplashSkipButton final : public QWidget {
  Q_OBJECT

public:
  explicit SplashSkipButton(QWidget* parent);
  void setText(const QString& text);
  [[nodiscard]] const QString& text() const { return _text; }
  [[nodiscard]] QSize sizeHint() const override;

Q_SIGNALS:
  void clicked();

protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

private:
  QString _text;
};

}  // namespace qorvi::module::splash_screen
