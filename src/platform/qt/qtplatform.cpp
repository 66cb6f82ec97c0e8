/*
 * Carries out the core's platform requests with Qt and translates strings, fonts, colours and
 * filters in both directions. The methods that open a box or process events call DrawWindow()
 * first, so the owner's beforeEvents hook runs before Qt takes control. Settings go through one
 * QSettings object opened in the constructor, so QUORVEL_SETTINGS_DIR must be set before that to
 * move them; the cache and data folder functions read their variables at every call. A cancelled
 * dialog comes back as nullopt or an empty string, not as an error.
 */
#include "platform/qt/qtplatform.h"

#include <QApplication>
#include <QColorDialog>
#include <QDesktopServices>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QFontMetrics>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QScreen>
#include <QStandardPaths>
#include <QStringList>
#include <QUrl>

#include "platform/dialogfilter.h"

namespace quorvel {

QString PathToQt(const std::string& path) {
  // The explicit size saves a search for a terminating zero. File names need their own pair of
  // conversions because their encoding can differ from the UTF-8 of other text.
  return QFile::decodeName(QByteArray(path.data(), static_cast<qsizetype>(path.size())));
}

std::string PathFromQt(const QString& path) { return QFile::encodeName(path).toStdString(); }

QString TextToQt(std::string_view text) {
  QByteArray bytes(text.data(), static_cast<qsizetype>(text.size()));
  QString utf8 = QString::fromUtf8(bytes);
  // Invalid UTF-8 shows up as replacement characters. The single byte 0xE9 decodes to one, so the
  // whole text is read again as Latin-1, where every byte has a character, and gives "é".
  if (!utf8.contains(QChar::ReplacementCharacter)) return utf8;
  return QString::fromLatin1(bytes);
}

QFont FontToQt(const FontSpec& spec) {
  QFont font(TextToQt(spec.Name));
  // Qt accepts only point sizes above zero, so a missing or negative size becomes 9.
  font.setPointSizeF(spec.Size > 0 ? spec.Size : 9);
  font.setBold(spec.Bold);
  font.setItalic(spec.Italic);
  font.setStrikeOut(spec.Strikethrough);
  font.setUnderline(spec.Underline);
  return font;
}

std::string TextFromQt(const QString& text) { return text.toUtf8().toStdString(); }

// Turns "Text files|*.txt" into "Text files (*.txt)" where patterns are passed on unchanged.
// Several patterns of one entry are joined by spaces, and entries by ";;", the separators Qt
// expects.
QString QtNameFilter(const std::string& filter) {
  QStringList filters;
  for (const DialogFilterEntry& entry : ParseDialogFilter(filter)) {
    QStringList patterns;
    for (const std::string& pattern : entry.patterns) {
#if defined(Q_OS_WIN) || defined(Q_OS_MACOS)
      // The native dialogs compare names without regard to case already.
      patterns << QString::fromStdString(pattern);
#else
      patterns << QString::fromStdString(AnyCasePattern(pattern));
#endif
    }
    filters << TextToQt(entry.description) + " (" + patterns.join(' ') + ")";
  }
  return filters.join(";;");
}

std::unique_ptr<QSettings> OpenQuorvelSettings() {
  const QByteArray dir = qgetenv("QUORVEL_SETTINGS_DIR");
  if (!dir.isEmpty()) {
    // Creates missing parent folders too, so that the file can be written on a first run.
    QDir().mkpath(QString::fromLocal8Bit(dir));
    return std::make_unique<QSettings>(QString::fromLocal8Bit(dir) + "/Quorvel.ini",
                                       QSettings::IniFormat);
  }
#ifdef Q_OS_WIN
  return std::make_unique<QSettings>("HKEY_CURRENT_USER\\Software\\Quorvel",
                                     QSettings::NativeFormat);
#else
  return std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope, "Quorvel");
#endif
}

std::string QuorvelCacheDirectory() {
  const QByteArray dir = qgetenv("QUORVEL_CACHE_DIR");
  // The variable's bytes are returned as they are; the folder is not created here.
  if (!dir.isEmpty()) return dir.toStdString();
  return PathFromQt(QStandardPaths::writableLocation(QStandardPaths::CacheLocation));
}

QtPlatform::QtPlatform() : settings_(OpenQuorvelSettings()) { clock_.start(); }

// The hook is optional: with no beforeEvents set, this does nothing.
void QtPlatform::DrawWindow() {
  if (beforeEvents) beforeEvents();
}

MsgResult QtPlatform::MsgBox(const std::string& text, const std::string& title, MsgIcon icon,
                             MsgButtons buttons) {
  DrawWindow();
  QMessageBox box(dialogParent);
  box.setWindowTitle(TextToQt(title));
  box.setText(TextToQt(text));
  switch (icon) {
    case MsgIcon::Critical:
      box.setIcon(QMessageBox::Critical);
      break;
    case MsgIcon::Question:
      box.setIcon(QMessageBox::Question);
      break;
    case MsgIcon::Exclamation:
      box.setIcon(QMessageBox::Warning);
      break;
    case MsgIcon::Information:
      box.setIcon(QMessageBox::Information);
      break;
    case MsgIcon::None:
      break;
  }
  switch (buttons) {
    case MsgButtons::Ok:
      box.setStandardButtons(QMessageBox::Ok);
      break;
    case MsgButtons::OkCancel:
      box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
      break;
    case MsgButtons::YesNo:
      box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
      break;
    case MsgButtons::YesNoCancel:
      box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
      break;
    case MsgButtons::SaveDiscardCancel:
      box.setStandardButtons(QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel);
      // Makes Enter choose Save, the answer that loses no work.
      box.setDefaultButton(QMessageBox::Save);
      break;
  }
  switch (box.exec()) {
    case QMessageBox::Yes:
      return MsgResult::Yes;
    case QMessageBox::No:
      return MsgResult::No;
    case QMessageBox::Cancel:
      return MsgResult::Cancel;
    case QMessageBox::Save:
      return MsgResult::Save;
    case QMessageBox::Discard:
      return MsgResult::Discard;
    // OK has no case of its own, so pressing it also arrives here and is answered by the last
    // line.
    default:
      // Closed without a button: the answer that changes nothing.
      if (buttons == MsgButtons::SaveDiscardCancel) return MsgResult::Cancel;
      return buttons == MsgButtons::YesNo ? MsgResult::No : MsgResult::Ok;
  }
}

std::string QtPlatform::ShowOpen(const FileDialogOptions& options) {
  // A file name, when given, replaces initialDir entirely; it is not joined to it as in
  // ShowSave().
  QString dir = PathToQt(options.initialDir);
  if (!options.fileName.empty()) dir = PathToQt(options.fileName);
  DrawWindow();
  // The patterns stay out of sight: the descriptions name them in readable form.
  return PathFromQt(QFileDialog::getOpenFileName(dialogParent, TextToQt(options.title), dir,
                                                 QtNameFilter(options.filter), nullptr,
                                                 QFileDialog::HideNameFilterDetails));
}

std::string QtPlatform::ShowSave(const FileDialogOptions& options) {
  QString start = PathToQt(options.fileName);
  // Only a relative name is placed in initialDir: "a.txt" with "/home/u" starts at
  // "/home/u/a.txt", while an absolute name keeps its own folder.
  if (!options.initialDir.empty() && QFileInfo(start).isRelative())
    start = QDir(PathToQt(options.initialDir)).filePath(start);
  DrawWindow();
  QFileDialog::Options flags = QFileDialog::HideNameFilterDetails;
  if (!options.overwritePrompt) flags |= QFileDialog::DontConfirmOverwrite;
  return PathFromQt(QFileDialog::getSaveFileName(dialogParent, TextToQt(options.title), start,
                                                 QtNameFilter(options.filter), nullptr, flags));
}

std::optional<std::int32_t> QtPlatform::ShowColor(const std::string& title, std::int32_t initial) {
  DrawWindow();
  // Red is in the lowest byte, then green, then blue: 8208 (0x2010) is red 16, green 32, blue 0.
  // The sum below packs the chosen colour the same way, 16 + 256 * 32 = 8208, and drops any alpha.
  const QColor start(initial & 0xFF, (initial >> 8) & 0xFF, (initial >> 16) & 0xFF);
  const QColor chosen = QColorDialog::getColor(start, dialogParent, TextToQt(title));
  // Qt returns an invalid colour when the dialog is cancelled.
  if (!chosen.isValid()) return std::nullopt;
  return chosen.red() + 256 * chosen.green() + 65536 * chosen.blue();
}

std::optional<FontSpec> QtPlatform::ShowFont(const std::string& title, const FontSpec& initial) {
  DrawWindow();
  const QFont start = FontToQt(initial);
  bool ok = false;
  const QFont chosen = QFontDialog::getFont(&ok, start, dialogParent, TextToQt(title));
  if (!ok) return std::nullopt;
  FontSpec font;
  font.Name = TextFromQt(chosen.family());
  // A font sized in pixels reports a point size of -1; the size passed in is kept then.
  font.Size = chosen.pointSizeF() > 0 ? chosen.pointSizeF() : initial.Size;
  font.Bold = chosen.bold();
  font.Italic = chosen.italic();
  font.Strikethrough = chosen.strikeOut();
  font.Underline = chosen.underline();
  return font;
}

std::string QtPlatform::InputBox(const std::string& prompt, const std::string& title,
                                 const std::string& defaultText) {
  DrawWindow();
  bool ok = false;
  const QString text = QInputDialog::getText(dialogParent, TextToQt(title), TextToQt(prompt),
                                             QLineEdit::Normal, TextToQt(defaultText), &ok);
  // Cancelling and confirming an empty field give the same empty string, so callers cannot tell
  // them apart.
  return ok ? TextFromQt(text) : std::string();
}

double QtPlatform::TwipsPerPixelX() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  // An inch has 1440 twips: at 96 dots per inch a pixel is 15 twips, which is also the answer when
  // there is no screen.
  return screen ? 1440.0 / screen->logicalDotsPerInchX() : 15.0;
}

double QtPlatform::TwipsPerPixelY() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen ? 1440.0 / screen->logicalDotsPerInchY() : 15.0;
}

TextExtentPx QtPlatform::TextExtent(const std::string& text, const FontSpec& font) {
  // The width is that of the text set on a single line; the height is the font's line height,
  // whatever the text contains, even when it is empty.
  const QFontMetrics metrics(FontToQt(font));
  return {metrics.horizontalAdvance(TextToQt(text)), metrics.height()};
}

void QtPlatform::DoEvents() {
  DrawWindow();
  QCoreApplication::processEvents(QEventLoop::AllEvents);
}

std::uint32_t QtPlatform::TickCount() { return static_cast<std::uint32_t>(clock_.elapsed()); }

void QtPlatform::Beep() { QApplication::beep(); }

FileFacts QtPlatform::GetFileFacts(const std::string& path) {
  QFileInfo info(PathToQt(path));
  FileFacts facts;
  // A folder or a missing path gets the default facts, so exists is set for files only.
  if (!info.exists() || !info.isFile()) return facts;
  facts.exists = true;
  facts.length = info.size();
  facts.modifiedMs = info.lastModified().toMSecsSinceEpoch();
  return facts;
}

std::string QtPlatform::CurrentDirectory() { return PathFromQt(QDir::currentPath()); }

// A run that keeps its settings elsewhere (the tests) keeps its data files there too.
std::string QuorvelAppDataDirectory() {
  // Shares its variable with OpenQuorvelSettings(), which puts Quorvel.ini into this same folder.
  const QByteArray dir = qgetenv("QUORVEL_SETTINGS_DIR");
  if (!dir.isEmpty()) return PathFromQt(QString::fromLocal8Bit(dir));
  return PathFromQt(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
}

std::string QtPlatform::AppDataDirectory() { return QuorvelAppDataDirectory(); }

// bin/PROGRAM installed, or apps/PROGRAM in the build tree: the manuals are in share/quorvel
// beside bin/ and apps/ alike.
std::string QtPlatform::InstalledDataDirectory() {
  const QDir dir(QCoreApplication::applicationDirPath() + "/../share/quorvel");
  // canonicalPath() resolves ".." and symbolic links: a program in /opt/q/bin gets
  // /opt/q/share/quorvel. Without that folder the result is empty.
  return dir.exists() ? PathFromQt(dir.canonicalPath()) : std::string();
}

// A store that exists but holds no values counts as absent.
bool QtPlatform::SettingsKeyExists() { return !settings_->allKeys().isEmpty(); }

std::optional<std::string> QtPlatform::ReadSetting(const std::string& name) {
  const QString key = QString::fromStdString(name);
  // Keeps a setting that was never written (nullopt) apart from one stored as an empty string.
  if (!settings_->contains(key)) return std::nullopt;
  return TextFromQt(settings_->value(key).toString());
}

void QtPlatform::WriteSetting(const std::string& name, const std::string& value) {
  settings_->setValue(QString::fromStdString(name), TextToQt(value));
  // Writes the change out at once instead of leaving it to Qt's delayed saving, so a later crash
  // does not lose it.
  settings_->sync();
}

bool QtPlatform::OpenDocument(const std::string& pathOrUrl) {
  const QString target = PathToQt(pathOrUrl);
  const QUrl url = target.contains("://") ? QUrl(target) : QUrl::fromLocalFile(target);
  return QDesktopServices::openUrl(url);
}

}  // namespace quorvel
