/*
 * Works out which rectangle of the drawing surface an output takes, which format a file name asks
 * for, and which texts an SVG file may hold. The functions keep no state; apart from
 * MakeXmlAllowed, which changes the list it is given, they only return values. An unusable request
 * comes back as an empty rectangle or as ExportFormat::None, and the caller turns that into a
 * message.
 */
#include "output/outputareas.h"

#include <algorithm>
#include <filesystem>
#include <limits>

#include "platform/dialogfilter.h"

namespace quorvel {

TwipsRect SnapshotSource(const DiagramViewport& view, const ItemRect& area, bool fullscreen,
                         double tppX, double tppY) {
  if (fullscreen)
    return {static_cast<double>(-view.DiagramLeft), static_cast<double>(-view.DiagramTop),
            static_cast<double>(view.FensterWidth), static_cast<double>(view.FensterHeight)};
  // With 15 twips per pixel, an area at 300 with width 600 becomes 315 with width 570. An area no
  // wider than two pixels gets a width of zero or less, which TwipsRect::Empty reports.
  return {area.Left + tppX, area.Top + tppY, area.Width - 2 * tppX, area.Height - 2 * tppY};
}

TwipsRect DrawingBounds(const DisplayList& list, double margin) {
  double left = std::numeric_limits<double>::max(), top = left;
  // lowest() is needed because min() of a double is the smallest positive value, which would be
  // wrong for drawings at negative coordinates.
  double right = std::numeric_limits<double>::lowest(), bottom = right;
  for (const DisplayItem& i : list.items) {
    double x1 = std::min(i.x1, i.x2), x2 = std::max(i.x1, i.x2);
    double y1 = std::min(i.y1, i.y2), y2 = std::max(i.y1, i.y2);
    if (i.kind == DrawKind::Arc) {
      // An arc holds its centre in x1, y1 and its radius in x2; the whole circle is counted,
      // however short the arc.
      x1 = i.x1 - i.x2, x2 = i.x1 + i.x2, y1 = i.y1 - i.x2, y2 = i.y1 + i.x2;
    } else if (i.kind == DrawKind::Dot) {
      x2 = x1 + list.twipsPerPixelX, y2 = y1 + list.twipsPerPixelY;
    }
    // Half the pen lies on each side of the line. Widths are in pixels and count as at least one:
    // width 3 at 15 twips per pixel adds 22.5 twips.
    const double pen = std::max<double>(1, i.width) * list.twipsPerPixelX / 2;
    left = std::min(left, x1 - pen);
    top = std::min(top, y1 - pen);
    right = std::max(right, x2 + pen);
    bottom = std::max(bottom, y2 + pen);
  }
  if (list.items.empty() || right <= left || bottom <= top) return {};
  // Clamping moves only the left and top edges, as the size is taken from the clamped values: left
  // 30, right 500 and margin 60 give left 0 and width 560.
  left = std::max(0.0, left - margin);
  top = std::max(0.0, top - margin);
  return {left, top, right + margin - left, bottom + margin - top};
}

ExportRequest ExportRequestFor(const std::string& path) {
  ExportRequest r;
  r.path = path;
  const std::string name = std::filesystem::path(path).filename().string();
  // The length test refuses a name that is nothing but the ending, such as ".svg"; its format
  // stays None.
  if (EndsWithAnyCase(name, ".svg") && name.size() > 4) {
    r.format = ExportFormat::Svg;
  } else if (EndsWithAnyCase(name, ".pdf") && name.size() > 4) {
    r.format = ExportFormat::Pdf;
  } else if (EndsWithAnyCase(name, ".png") && name.size() > 4) {
    r.format = ExportFormat::Png;
    if (EndsWithAnyCase(name, "@2x.png")) r.scale = 2;
  }
  return r;
}

std::string DefaultExportName(const std::string& currentFileName) {
  if (currentFileName.empty()) return {};
  std::filesystem::path name = std::filesystem::path(currentFileName).filename();
  // "part.stp.dos" loses ".dos" here and its next ending below, giving "part.svg".
  if (EndsWithAnyCase(name.extension().string(), ".dos")) name = name.stem();  // the line-feed copy
  return name.stem().string() + ".svg";
}

std::string XmlAllowedText(std::string text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c < 0x20 && c != '\t' && c != '\n' && c != '\r') {
      text[i] = '?';
    } else if (c == 0xEF && i + 2 < text.size() &&
               static_cast<unsigned char>(text[i + 1]) == 0xBF &&
               (static_cast<unsigned char>(text[i + 2]) & 0xFE) == 0xBE) {
      // U+FFFE and U+FFFF in UTF-8.
      text.replace(i, 3, "?");
    }
  }
  return text;
}

void MakeXmlAllowed(DisplayList& list) {
  for (DisplayItem& item : list.items)
    if (!item.text.empty()) item.text = XmlAllowedText(std::move(item.text));
  // Font names go into an attribute as they are: what would end or break it goes too.
  for (FontSpec* font : {&list.entityFont, &list.labelFont}) {
    font->Name = XmlAllowedText(std::move(font->Name));
    std::replace_if(
        font->Name.begin(), font->Name.end(),
        [](char c) { return c == '"' || c == '&' || c == '<'; }, '?');
  }
}

}  // namespace quorvel
