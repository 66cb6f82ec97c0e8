// Turns a manual written in Markdown into a PDF at build time, with Qt's own Markdown reader and
// PDF writer (no further package): pictures are found beside the Markdown file, or in
// PICTURES_BASE when it is given (the folder that holds the images/ folder), pages are A4
// with their numbers at the foot. The PDF is written beside its place and renamed onto it only
// when complete, so a failed run leaves the earlier PDF or none.
//   manualpdf MANUAL.md OUTPUT.pdf TITLE [PICTURES_BASE]
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <QImage>
#include <QUrl>
#include <cstdio>

namespace {

int Fail(const QString& why) {
  std::fprintf(stderr, "manualpdf: %s\n", qPrintable(why));
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  const QStringList args = app.arguments();
  if (args.size() != 4 && args.size() != 5)
    return Fail("usage: manualpdf MANUAL.md OUTPUT.pdf TITLE [PICTURES_BASE]");
  QFile source(args[1]);
  if (!source.open(QIODevice::ReadOnly)) return Fail(args[1] + ": " + source.errorString());
  const QString markdown = QString::fromUtf8(source.readAll());

  QTextDocument document;
  const QString base = args.size() == 5 ? args[4] : QFileInfo(args[1]).absolutePath();
  document.setBaseUrl(QUrl::fromLocalFile(QFileInfo(base).absoluteFilePath() + "/"));
  document.setDefaultFont(QFont("DejaVu Sans", 10));
  // Pictures named relative to the manual are read from files against the document's address
  // (the printed copy of the document asks the document for them).
  document.setMetaInformation(QTextDocument::DocumentUrl, document.baseUrl().toString());
  document.setMarkdown(markdown, QTextDocument::MarkdownDialectGitHub);
  document.setMetaInformation(QTextDocument::DocumentTitle, args[3]);
  // A picture wider than the text (about 480 pixels of the document on A4 within the margins)
  // is drawn at the text's width.
  constexpr double kTextWidth = 480;
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QTextFragment fragment = it.fragment();
      QTextImageFormat image = fragment.charFormat().toImageFormat();
      if (!image.isValid()) continue;
      const QImage picture = document.resource(QTextDocument::ImageResource, QUrl(image.name()))
                                 .value<QImage>();
      if (picture.isNull() || picture.width() <= kTextWidth) continue;
      image.setWidth(kTextWidth);
      image.setHeight(kTextWidth * picture.height() / picture.width());
      QTextCursor cursor(&document);
      cursor.setPosition(fragment.position());
      cursor.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
      cursor.setCharFormat(image);
    }
  }

  const QString target = args[2];
  const QString part = target + ".part";
  QFile::remove(part);
  {
    QPdfWriter pdf(part);
    pdf.setTitle(args[3]);
    pdf.setCreator(args[3]);
    pdf.setResolution(300);
    pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                  QMarginsF(20, 18, 20, 18), QPageLayout::Millimeter));
    document.print(&pdf);
  }
  if (QFileInfo(part).size() == 0) return Fail(part + ": nothing was written");
  QFile::remove(target);
  if (!QFile::rename(part, target)) return Fail(target + ": cannot be written");
  return 0;
}
