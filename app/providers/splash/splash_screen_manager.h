// The splash manager: picks the server's variant closest to the window width,
// downloads its image into the documents "splash" folder and remembers it in
// SplashBox for the next start; at start-up it decodes the remembered image
// ahead of the first frame so the splash page draws from memory.
//
// What a run shows is fixed at creation (the display record): a new variant
// from the server shows from the next start.
//
// Image safety: only https is fetched (redirects included), 10 MiB at most;
// a file is kept only after a complete 200 answer that decodes within
// 8192 × 8192; an existing file that does not decode is fetched again; the
// stored "localPath" is resolved by its base name inside the splash folder.
#pragma once

#include "app/providers/splash/splash_box.h"
#include "app/providers/splash/splash_model.h"
#include "expected/expected.h"
#include "state/change_notifier.h"

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QImage>
#include <QString>
#include <chrono>
#include <functional>
#include <optional>
#include <vector>

namespace qorvi::clock {
class Clock;
}

namespace qorvi::splash {

// What the splash page and the launch queue read; offered at the main
// window's root under this type.
class SplashScreenManager : public state::ChangeNotifier {
  Q_OBJECT

public:
  using state::ChangeNotifier::ChangeNotifier;

  // The record this run shows; never changes after creation.
  [[nodiscard]] virtual const std::optional<SplashModel>& displayModel() const = 0;
  // A display record with a countdown above 0.
  [[nodiscard]] virtual bool showSplash() const = 0;
  // The display image encoded as PNG, once pre-decoded; empty otherwise.
  [[nodiscard]] virtual const QByteArray& imageBytes() const = 0;
  // The same image decoded, for painting.
  [[nodiscard]] virtual const QImage& image() const = 0;
  [[nodiscard]] bool hasImage() const { return !imageBytes().isEmpty(); }
  // After the splash was skipped: the image is not needed any more.
  virtual void clearImageBytes() = 0;
};

class SplashScreenManagerImp final : public SplashScreenManager {
  Q_OBJECT

public:
  static constexpr char kFolder[] = "splash";
  static constexpr std::chrono::milliseconds kDecodeTimeout{3000};
  static constexpr int kMaxImageSide = 8192;

  using Downloader = std::function<QCoro::Task<QString>(QString img)>;
  using Decoder = std::function<QCoro::Task<Expected<QImage, QString>>(QString file)>;

  struct Hooks {
    // The bounded off-thread decoder; empty: nothing decodes (no splash).
    Decoder decodeImage;
    // The application window's width in physical pixels; empty: the widest
    // visible top-level window, else the primary screen.
    std::function<double()> windowWidthPx;
    // Empty: the application's documents folder.
    std::function<QString()> documentsDirectory;
    clock::Clock* clock = nullptr;  // null: the default clock
  };

  // Made on first use, reading SplashBox: open the box first.
  [[nodiscard]] static SplashScreenManagerImp& instance();
  static void setHooks(Hooks hooks);
  [[nodiscard]] static const Hooks& hooks();
  // Drops the instance so the next use reads the box afresh (tests).
  static void resetInstance();

  [[nodiscard]] const std::optional<SplashModel>& displayModel() const override { return _displayModel; }
  [[nodiscard]] bool showSplash() const override { return _showSplash; }
  [[nodiscard]] const QByteArray& imageBytes() const override { return _imageBytes; }
  [[nodiscard]] const QImage& image() const override { return _image; }
  void clearImageBytes() override;
  // The record remembered for the next start; nothing once the server sent none.
  [[nodiscard]] const std::optional<SplashModel>& rememberedModel() const { return _remembered; }

  // With the list under "splashConfig" of each application configuration
  // (empty when absent).
  QCoro::Task<void> updateConfig(std::vector<SplashModel> list);
  QCoro::Task<void> updateConfigWithDownloader(std::vector<SplashModel> list, Downloader downloader);
  // The variant whose width is closest to the window's; `list` not empty.
  [[nodiscard]] SplashModel getClosestModel(const std::vector<SplashModel>& list) const;
  [[nodiscard]] static SplashModel closestTo(double windowWidthPx, const std::vector<SplashModel>& list);
  // "/splash/<md5 of the address>.png", or "" when it could not be had.
  QCoro::Task<QString> downloadImage(QString url);
  // Decodes the display record's image, at most 3 s; failures are logged and
  // leave no image.
  static QCoro::Task<void> precacheSplashImage();

  // "<md5 hex of the address>.png"
  [[nodiscard]] static QString fileNameFor(const QString& url);
  [[nodiscard]] static QString documentsDirectory();
  [[nodiscard]] static QString folderPath();
  // The file a stored "localPath" names, by its base name inside the splash
  // folder; empty when nothing usable is left.
  [[nodiscard]] static QString resolveLocalPath(const QString& localPath);

private:
  SplashScreenManagerImp();
  [[nodiscard]] static QCoro::Task<Expected<QImage, QString>> decode(QString file);

  std::optional<SplashModel> _remembered;
  std::optional<SplashModel> _displayModel;
  bool _showSplash = false;
  QByteArray _imageBytes;
  QImage _image;
};

}  // namespace qorvi::splash
