// The view's zoom: the viewport in twips of the diagram at every zoom, zooming around a point,
// the zoom steps and limits, fitting the diagram, and that zooming changes nothing of the diagram.
#include <algorithm>
#include <cmath>
#include <limits>

#include "diagramfixture.h"

namespace quorvel {
namespace {

struct ZoomTest : DiagramTest {
  DiagramViewport& v = diagram.View;
  ZoomTest() {
    v.HScrollHeight = 255;
    v.VScrollWidth = 255;
  }
  // The diagram's point shown at a point of the viewport (twips of the screen).
  double PointX(double screenX) const { return screenX / v.Zoom - v.DiagramLeft; }
  double PointY(double screenY) const { return screenY / v.Zoom - v.DiagramTop; }
  // How far one scroll position moves the diagram, in twips of the diagram.
  double StepX() const { return std::max(0, v.DiagramExtentX - v.FensterWidth) / 1000.0; }
  double StepY() const { return std::max(0, v.DiagramExtentY - v.FensterHeight) / 1000.0; }
};

TEST_F(ZoomTest, ZoomAroundAPointKeepsTheDiagramPointUnderIt) {
  Parse();
  diagram.ViewportAreaResized(9000, 6000);
  Place("#1=PRODUCT", 100, 100);
  Place("#2=CONTEXT", 30000, 20000);  // near the surface's far corner
  diagram.HScroll_Change(400);
  diagram.VScroll_Change(250);
  struct Case {
    double zoom, anchorX, anchorY;
  };
  int keptX = 0;  // cases whose point could stay under the anchor
  for (const Case c : {Case{2.0, 4500, 3000}, Case{4.0, 100, 5000}, Case{0.5, 8000, 200},
                       Case{1.25, 0, 0}, Case{3.0, 8700, 5700}}) {
    SCOPED_TRACE(c.zoom);
    const double x = PointX(c.anchorX), y = PointY(c.anchorY);
    diagram.SetZoom(c.zoom, c.anchorX, c.anchorY);
    EXPECT_EQ(v.Zoom, c.zoom);
    // The viewport is the room on the screen in twips of the diagram, less the bars shown.
    EXPECT_EQ(v.FensterWidth, RoundTwips(9000 / c.zoom) -
                                  (v.VScrollVisible ? RoundTwips(255 / c.zoom) : 0));
    EXPECT_EQ(v.FensterHeight, RoundTwips(6000 / c.zoom) -
                                   (v.HScrollVisible ? RoundTwips(255 / c.zoom) : 0));
    // Scrolled as far as the point needs and the extent allows.
    const double hiddenX = std::max(0, v.DiagramExtentX - v.FensterWidth);
    const double hiddenY = std::max(0, v.DiagramExtentY - v.FensterHeight);
    EXPECT_NEAR(-v.DiagramLeft, std::clamp(x - c.anchorX / c.zoom, 0.0, hiddenX), StepX() / 2 + 1);
    EXPECT_NEAR(-v.DiagramTop, std::clamp(y - c.anchorY / c.zoom, 0.0, hiddenY), StepY() / 2 + 1);
    if (x - c.anchorX / c.zoom > 0 && x - c.anchorX / c.zoom < hiddenX) ++keptX;
    EXPECT_EQ(window.panels["Zoom"], ZoomText(c.zoom));
  }
  EXPECT_GE(keptX, 3);
  // Zoomed out until the diagram is narrower than the viewport: nothing is scrolled, the point
  // under the anchor moves.
  diagram.SetZoom(0.25, 4500, 3000);
  EXPECT_FALSE(v.HScrollVisible);
  EXPECT_FALSE(v.VScrollVisible);
  EXPECT_FALSE(v.NavigatorVisible);
  EXPECT_EQ(v.DiagramLeft, 0);
  EXPECT_EQ(v.DiagramTop, 0);
  EXPECT_EQ(v.FensterWidth, 36000);
  EXPECT_EQ(window.panels["Zoom"], "25 %");
  // Back at 100 % the viewport is what it was before any zoom.
  diagram.SetZoom(1.0);
  EXPECT_EQ(v.FensterWidth, 9000 - (v.VScrollVisible ? 255 : 0));
  EXPECT_EQ(v.FensterHeight, 6000 - (v.HScrollVisible ? 255 : 0));
}

TEST_F(ZoomTest, StepsAndLimits) {
  diagram.ViewportAreaResized(9000, 6000);
  struct Case {
    double from;
    int steps;
    double to;
  };
  for (const Case c : {Case{1.0, 1, 1.25}, Case{1.0, -1, 0.75}, Case{1.0, 2, 1.5},
                       Case{0.37, 1, 0.5}, Case{0.37, -1, 0.33}, Case{4.0, 1, 4.0},
                       Case{0.25, -3, 0.25}, Case{1.0, 20, 4.0}, Case{3.0, -1, 2.0}}) {
    diagram.SetZoom(c.from);
    diagram.ZoomStep(c.steps);
    EXPECT_EQ(v.Zoom, c.to) << c.from << " " << c.steps;
  }
  for (const auto& [asked, got] : {std::pair{10.0, 4.0}, std::pair{0.01, 0.25},
                                   std::pair{std::numeric_limits<double>::quiet_NaN(), 0.25},
                                   std::pair{-1.0, 0.25}, std::pair{0.8, 0.8}}) {
    diagram.SetZoom(asked);
    EXPECT_EQ(v.Zoom, got) << asked;
  }
  EXPECT_EQ(ZoomText(0.8), "80 %");
  EXPECT_EQ(ZoomText(0.333), "33 %");
  EXPECT_EQ(ZoomText(4.0), "400 %");
}

TEST_F(ZoomTest, FitDiagramPicksTheLargestZoomThatShowsEverything) {
  Parse();
  diagram.ViewportAreaResized(9000, 6000);
  EXPECT_EQ(diagram.FitZoom(), 1.0);  // nothing to fit
  Place("#1=PRODUCT", 100, 100);
  Place("#2=CONTEXT", 17000, 3000);
  diagram.NeuesLabel("far label");  // a free label counts too
  diagram.Label(1).Left = 2000;
  diagram.Label(1).Top = 9000;
  diagram.MachMaFrisch();
  diagram.HScroll_Change(700);
  diagram.FitDiagram();
  const double zoom = v.Zoom;
  EXPECT_LT(zoom, 1.0);
  EXPECT_EQ(zoom, std::floor(zoom * 100 + 0.5) / 100);  // whole percent
  EXPECT_FALSE(v.HScrollVisible);
  EXPECT_FALSE(v.VScrollVisible);
  EXPECT_EQ(v.DiagramLeft, 0);
  EXPECT_EQ(v.DiagramTop, 0);
  for (std::int32_t b = 1; b <= diagram.BoxCount(); ++b) {
    EXPECT_LE(diagram.Box(b).Right(), v.FensterWidth);
    EXPECT_LE(diagram.Box(b).Bottom(), v.FensterHeight);
  }
  EXPECT_LE(diagram.Label(1).Bottom(), v.FensterHeight);
  // One percent more needs a bar.
  diagram.SetZoom(zoom + 0.01, 0, 0);
  EXPECT_TRUE(v.HScrollVisible || v.VScrollVisible);

  // A small diagram fits at the largest zoom; a diagram over the whole surface in a small
  // viewport at the smallest, scrolled to its top-left corner.
  diagram.ClearDiagram();
  Place("#1=PRODUCT", 0, 0);
  diagram.FitDiagram();
  EXPECT_EQ(v.Zoom, 4.0);
  Place("#2=CONTEXT", 30000, 30000);
  diagram.ViewportAreaResized(3000, 2000);
  diagram.VScroll_Change(1000);
  diagram.FitDiagram();
  EXPECT_EQ(v.Zoom, 0.25);
  EXPECT_TRUE(v.VScrollVisible);
  EXPECT_EQ(v.DiagramTop, 0);
}

TEST_F(ZoomTest, ZoomingIsNeitherAChangeNorAStep) {
  Parse();
  diagram.ViewportAreaResized(9000, 6000);
  Place("#1=PRODUCT", 100, 100);
  diagram.SetChanged(false);
  const std::string undo = diagram.UndoCaption();
  diagram.ZoomStep(3, 100, 100);
  diagram.FitDiagram();
  diagram.SetZoom(0.5);
  EXPECT_FALSE(diagram.Changed());
  EXPECT_EQ(diagram.UndoCaption(), undo);
  EXPECT_FALSE(diagram.CanRedo());
  // The display list stays in the screen's pixels of the diagram: printing, snapshots and
  // export paint it at their own scales.
  EXPECT_EQ(diagram.Display().twipsPerPixelX, 15);
}

}  // namespace
}  // namespace quorvel
