// Which part of the diagram each output takes, in twips of the drawing surface: the snapshot's
// area (the visible viewport, or the area dragged with the rubber band), and for export the
// whole drawing with a small margin, and the export format a file name asks for.
#pragma once

#include <string>

#include "diagram/diagram.h"
#include "output/outputdevices.h"

namespace quorvel {

// Full-screen mode: everything the viewport shows inside its border. Area mode: the dragged
// area picSchuss without its one-pixel edge, where the rubber band was drawn.
TwipsRect SnapshotSource(const DiagramViewport& view, const ItemRect& picSchuss, bool fullscreen,
                         double twipsPerPixelX, double twipsPerPixelY);

// The smallest rectangle holding every drawing of the list (pen widths included), widened by
// the margin on every side and never reaching left of or above the surface; empty for an empty
// list.
TwipsRect DrawingBounds(const DisplayList& list, double marginTwips);

// The format by the file's ending, in any letter case: .svg, .pdf, .png; a name ending in
// "@2x.png" asks for twice the screen's scale.
ExportRequest ExportRequestFor(const std::string& path);

// The text with every character XML does not allow replaced by "?": control characters other
// than tab, line feed and carriage return, and U+FFFE and U+FFFF. Box texts and font names hold
// what the Part 21 file held, and an SVG drawing must stay well-formed.
std::string XmlAllowedText(std::string text);
// Every text and font name of the list made XML-allowed, for an SVG drawing; font names, which
// the drawing holds in an attribute, also lose '"', '&' and '<'.
void MakeXmlAllowed(DisplayList& list);

// The Save dialog's filter and the name it offers for a Part 21 file's diagram.
inline constexpr const char* kExportFilter =
    "*.svg (SVG Drawing)|*.svg|*.pdf (PDF Document)|*.pdf|*.png (PNG Image)|*.png";
std::string DefaultExportName(const std::string& currentFileName);

}  // namespace quorvel
