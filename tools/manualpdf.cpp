// Turns a manual written in Markdown into a PDF at build time, with Qt's own Markdown reader and
// PDF writer (no further package): pictures are found beside the Markdown file, pages are A4
// with their numbers at the foot. The PDF is written beside its place and renamed onto it only
// when complete, so a failed run leaves the earlier PDF or none.
//   manualpdf MANUAL.md OUTPUT.pdf TITLE
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTextDocument>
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
  if (args.size() != 4) return Fail("usage: manualpdf MANUAL.md OUTPUT.pdf TITLE");
  QFile source(args[1]);
  if (!source.open(QIODevice::ReadOnly)) return Fail(args[1] + ": " + source.errorString());
  const QString markdown = QString::fromUtf8(source.readAll());

  QTextDocument document;
  document.setBaseUrl(QUrl::fromLocalFile(QFileInfo(args[1]).absolutePath() + "/"));
  document.setDefaultFont(QFont("DejaVu Sans", 10));
  document.setMarkdown(markdown, QTextDocument::MarkdownDialectGitHub);
  document.setMetaInformation(QTextDocument::DocumentTitle, args[3]);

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
