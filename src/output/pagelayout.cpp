/*
 * Computes the positions and sizes for the printed page and the preview window from plain numbers,
 * without drawing anything or keeping state. The page's rules and texts sit at fixed distances
 * from its edges, while the viewport's picture and the preview are scaled by proportion.
 */
#include "output/pagelayout.h"

#include <cmath>

namespace quorvel {

namespace {

constexpr double kMargin = 100;
constexpr double kHeaderRuleY = 350;
constexpr double kFooterRuleFromBottom = 400;
constexpr double kFooterTextFromBottom = 350;

}  // namespace

PageLayout PrintPageLayout(double width, double height) {
  PageLayout page;
  page.HeaderX = kMargin;
  page.HeaderY = 0;
  page.HeaderRule = {kMargin, kHeaderRuleY, width - kMargin, kHeaderRuleY};
  page.FooterRule = {kMargin, height - kFooterRuleFromBottom, width - kMargin,
                     height - kFooterRuleFromBottom};
  page.FooterX = kMargin;
  page.FooterY = height - kFooterTextFromBottom;
  return page;
}

std::string PageHeaderText(const std::string& currentFileName) {
  return "Trellith from " + currentFileName;
}

std::string PageFooterText(const std::string& longDate, const std::string& longTime) {
  return "Printed " + longDate + ", " + longTime;
}

TwipsRect ViewportImageDestination(double pageWidth, double pageHeight, double sourceWidth,
                                   double sourceHeight, bool fit, double pageScaleLeft,
                                   double pageScaleTop) {
  // Sizes that would cause a division by zero below also take this path. A picture larger than the
  // page gets a negative left or top, so it overhangs equally on both sides.
  if (!fit || sourceWidth <= 0 || sourceHeight <= 0 || pageWidth <= 0)
    return {(pageWidth - sourceWidth) / 2, (pageHeight - sourceHeight) / 2, sourceWidth,
            sourceHeight};
  const double ratio = sourceHeight / sourceWidth;
  // A page relatively taller than the picture is filled in width, otherwise in height. A picture
  // of ratio 0.5 on a 12000 by 16000 page becomes 12000 by 6000 with its top at 5000.
  if (pageHeight / pageWidth > ratio) {
    const double height = pageWidth * ratio;
    return {pageScaleLeft, (pageHeight - height) / 2, pageWidth, height};
  }
  const double width = pageHeight / ratio;
  return {(pageWidth - width) / 2, pageScaleTop, width, pageHeight};
}

PreviewSize PreviewPictureSize(int orientation, double screenHeight, PreviewSize current) {
  // The sides of an ISO page are as 1 to the square root of 2: a screen height of 16000 gives a
  // long side of 12000 and a short one of about 8485.
  const double root2 = std::sqrt(2.0);
  if (orientation == static_cast<int>(PageOrientation::Landscape)) {
    const double width = 0.75 * screenHeight;
    return {width, width / root2};
  }
  if (orientation == static_cast<int>(PageOrientation::Portrait)) {
    const double height = 0.75 * screenHeight;
    return {height / root2, height};
  }
  return current;
}

PreviewLayout ControlsSize(const PreviewDesign& d, PreviewSize picture,
                           const std::string& printerName) {
  PreviewLayout l;
  l.PicMain = {d.PicMainLeft, d.PicMainTop, picture.Width, picture.Height};
  l.WindowWidth = 2 * d.PicMainLeft + picture.Width + 100;
  l.WindowHeight = d.PicMainTop + picture.Height + 500;
  // Placed from right to left: cmdCancel ends at the picture's right edge, Image1 stands 120 twips
  // before it, and Label1 takes what remains. With the default design, a picture 8000 wide gives
  // 6905, 5915 and a label width of 4475, enough for the longer caption.
  l.CmdCancelLeft = d.PicMainLeft + picture.Width - d.CmdCancelWidth;
  l.Image1Left = l.CmdCancelLeft - d.Image1Width - 120;
  l.Label1Width = l.Image1Left - d.Label1Left + 15;
  l.Label1Caption = l.Label1Width > 2170 ? " Print Preview" : " Preview";
  l.Caption = "Print Preview [" + printerName + "]";
  return l;
}

}  // namespace quorvel
