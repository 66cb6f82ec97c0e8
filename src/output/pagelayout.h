// The printed page and the print preview as numbers: where the header, the rules, the picture of
// the viewport and the footer go on a page, and how the preview window sizes its picture and its
// controls. Page units are twips; the Qt page renderer and the preview window draw from these.
#pragma once

#include <string>

namespace quorvel {

// A rectangle in twips (of the page, or of the diagram's drawing surface).
struct TwipsRect {
  double Left = 0;
  double Top = 0;
  double Width = 0;
  double Height = 0;
  bool Empty() const { return Width <= 0 || Height <= 0; }
  bool operator==(const TwipsRect&) const = default;
};

struct TwipsLine {
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  bool operator==(const TwipsLine&) const = default;
};

// The page's text font: Arial, 10 point, black, not bold.
inline constexpr const char* kPageFontName = "Arial";
inline constexpr double kPageFontSize = 10;

struct PageLayout {
  double HeaderX = 0;  // top left of the header line of text
  double HeaderY = 0;
  TwipsLine HeaderRule;
  TwipsLine FooterRule;
  double FooterX = 0;  // top left of the footer text
  double FooterY = 0;
};

// The layout of a page of the given scale width and height.
PageLayout PrintPageLayout(double width, double height);

// "Trellith from " and the Part 21 file's name.
std::string PageHeaderText(const std::string& currentFileName);
// "Printed " with the date and time of printing in the system's long formats.
std::string PageFooterText(const std::string& longDate, const std::string& longTime);

// Where the picture of the viewport (source size in page units) goes on the page: centred at its
// own size, or fitted to the page's width or height keeping its proportions. A fitted picture
// covers the header and footer region too.
TwipsRect ViewportImageDestination(double pageWidth, double pageHeight, double sourceWidth,
                                   double sourceHeight, bool fit, double pageScaleLeft = 0,
                                   double pageScaleTop = 0);

// The preview window frmPreview.
enum class PageOrientation { Portrait = 1, Landscape = 2 };

struct PreviewSize {
  double Width = 0;
  double Height = 0;
  bool operator==(const PreviewSize&) const = default;
};

// Picture1, the reduced page: three quarters of the screen's height on the page's long side and
// the proportions of an ISO page; an orientation other than portrait or landscape keeps the
// current size.
PreviewSize PreviewPictureSize(int orientation, double screenHeight, PreviewSize current);

// The fixed places of the preview's controls (twips), as the window is designed.
struct PreviewDesign {
  double PicMainLeft = 120;
  double PicMainTop = 600;
  double Label1Left = 1455;  // right of cmdPrint
  double CmdCancelWidth = 1215;
  double Image1Width = 870;
};

// What ControlsSize arranges around a picture of the given size. The window's size includes the
// frame allowance of kPreviewFrameWidth x kPreviewFrameHeight twips (borders and title bar).
struct PreviewLayout {
  TwipsRect PicMain;
  double WindowWidth = 0;
  double WindowHeight = 0;
  double CmdCancelLeft = 0;
  double Image1Left = 0;
  double Label1Width = 0;
  std::string Label1Caption;
  std::string Caption;
};
inline constexpr double kPreviewFrameWidth = 100;
inline constexpr double kPreviewFrameHeight = 380;

PreviewLayout ControlsSize(const PreviewDesign& design, PreviewSize picture,
                           const std::string& printerName);

}  // namespace quorvel
