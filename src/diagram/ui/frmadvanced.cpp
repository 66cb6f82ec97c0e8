/*
 * Builds the graphic-settings dialog and keeps its controls in step with a working state, so that
 * the caller's record is handed over only on Apply. Signal handlers pass user input to state_;
 * after a slider, pointer style or defaults change, ShowState writes the values back to the
 * controls and asks both previews to repaint. The previews fetch a new display list from state_ at
 * each paint and keep no copy of the settings. ShowState uses the sliders, value labels, pointer
 * buttons and previews without null checks, so the constructor calls it only after creating them.
 */
#include "diagram/ui/frmadvanced.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QVBoxLayout>
#include <functional>

#include "diagram/ui/displaylistpainter.h"

namespace quorvel {

namespace {

// A picture box that shows a display list made for its current size.
class Preview : public QWidget {
 public:
  // tpp is twips per pixel and must not be zero, since paintEvent divides by it. make runs at each
  // paint, so whatever it captures must live as long as the widget can be painted.
  Preview(double tpp, std::function<DisplayList(std::int32_t, std::int32_t)> make, QWidget* parent)
      : QWidget(parent), tpp_(tpp), make_(std::move(make)) {
    setMinimumSize(220, 110);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    PaintTarget target;
    target.scale = 1.0 / tpp_;
    // The list is made in twips and scaled back to pixels: at 15 twips per pixel, a width of 220
    // asks for 3300 twips, which the scale of 1/15 turns into 220 again.
    const auto w = static_cast<std::int32_t>(width() * tpp_);
    const auto h = static_cast<std::int32_t>(height() * tpp_);
    PaintDisplayList(p, make_(w, h), target);
    p.setPen(palette().color(QPalette::Mid));
    p.drawRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
  }

 private:
  double tpp_;
  std::function<DisplayList(std::int32_t, std::int32_t)> make_;
};

}  // namespace

// The record is kept by reference until Apply, so it must outlive the dialog.
frmAdvanced::frmAdvanced(GraphicSettings& record, double tpp, std::int32_t colorBack,
                         std::int32_t colorFore, QWidget* parent)
    : ReleaseKeyDialog(parent),
      record_(record),
      state_(record, tpp),
      colorBack_(colorBack),
      colorFore_(colorFore) {
  setObjectName("frmAdvanced");
  setWindowTitle("Advanced Settings");
  const double previewTpp = state_.tpp;

  auto* options = new QGroupBox("Graphic options", this);
  auto* grid = new QGridLayout(options);
  const std::pair<AdvancedSettings::Slider, const char*> rows[] = {
      {AdvancedSettings::sldRadius, "Corner radius"},
      {AdvancedSettings::sldFootSize, "Pointer size"},
      {AdvancedSettings::sldDistance, "Pointer distance"},
      {AdvancedSettings::sldDicke, "Line thickness"},
  };
  // Indexed by the Slider value, so the order must match the enumerators.
  static const char* names[] = {"sldRadius", "sldFootSize", "sldDistance", "sldDicke", "sldGrid"};
  auto makeSlider = [&](AdvancedSettings::Slider which, QWidget* owner) {
    auto* s = new QSlider(Qt::Horizontal, owner);
    s->setObjectName(names[which]);
    // Range and value are set before the signal is connected; otherwise the handler would run
    // ShowState while other widgets are still null.
    s->setRange(state_.sliders[which].min, state_.sliders[which].max);
    s->setValue(state_.sliders[which].value);
    s->setPageStep(1);
    sliders_[which] = s;
    values_[which] = new QLabel(owner);
    // Reserving two digits and a sign keeps the column from shifting as values change.
    values_[which]->setMinimumWidth(values_[which]->fontMetrics().horizontalAdvance("-00 px"));
    // Every change while dragging redraws the previews.
    connect(s, &QSlider::valueChanged, this, [this, which](int value) {
      // ShowState's setValue emits this signal too. Without the guard, a refresh would reach the
      // core as a user's change and call ShowState again from within itself.
      if (showing_) return;
      state_.SliderChanged(which, value);
      ShowState();
    });
    return s;
  };
  int row = 0;
  for (const auto& [which, caption] : rows) {
    QSlider* s = makeSlider(which, options);
    auto* label = new QLabel(caption, options);
    label->setBuddy(s);
    grid->addWidget(label, row, 0);
    grid->addWidget(s, row, 1);
    grid->addWidget(values_[which], row, 2);
    ++row;
  }
  optSolid_ = new QRadioButton("Solid Pointer", options);
  optSolid_->setObjectName("optSolid");
  optLeer_ = new QRadioButton("Circular Pointer", options);
  optLeer_->setObjectName("optLeer");
  // setChecked does not emit clicked, so ShowState can set the buttons without coming back here.
  connect(optSolid_, &QRadioButton::clicked, this, [this] {
    state_.optSolid_Click();
    ShowState();
  });
  connect(optLeer_, &QRadioButton::clicked, this, [this] {
    state_.optLeer_Click();
    ShowState();
  });
  auto* pointerRow = new QHBoxLayout;
  pointerRow->addWidget(optSolid_);
  pointerRow->addWidget(optLeer_);
  pointerRow->addStretch();
  grid->addLayout(pointerRow, row++, 0, 1, 3);
  chkShowOptional_ = new QCheckBox("Display optional attributes as dotted lines", options);
  chkShowOptional_->setObjectName("chkShowOptional");
  chkShowOptional_->setChecked(state_.chkShowOptional);
  connect(chkShowOptional_, &QCheckBox::toggled, this,
          [this](bool on) { state_.chkShowOptional = on; });
  grid->addWidget(chkShowOptional_, row++, 0, 1, 3);
  picBeispiel_ = new Preview(
      previewTpp,
      [this](std::int32_t w, std::int32_t h) {
        return state_.FrischesBeispiel(w, h, colorBack_, colorFore_);
      },
      options);
  picBeispiel_->setObjectName("picBeispiel");
  // row is 6 by now (four sliders, the pointer style, the check box), so the preview spans rows 0
  // to 5 beside them.
  grid->addWidget(picBeispiel_, 0, 3, row, 1);
  grid->setColumnStretch(1, 1);
  grid->setColumnStretch(3, 1);

  auto* gridBox = new QGroupBox("Grid width", this);
  auto* gridLayout = new QHBoxLayout(gridBox);
  QSlider* gridSlider = makeSlider(AdvancedSettings::sldGrid, gridBox);
  gridLayout->addWidget(gridSlider, 1);
  gridLayout->addWidget(values_[AdvancedSettings::sldGrid]);
  picGrid_ = new Preview(
      previewTpp, [this](std::int32_t w, std::int32_t h) { return state_.FrischesGitter(w, h); },
      gridBox);
  picGrid_->setObjectName("picGrid");
  picGrid_->setMinimumSize(160, 70);
  gridLayout->addWidget(picGrid_, 1);

  auto* note = new QLabel(
      "These settings will not be safed as defaults for the program, but will be applied to and "
      "saved with the current diagram.",
      this);
  note->setWordWrap(true);

  auto* buttons = new QDialogButtonBox(this);
  QPushButton* apply = buttons->addButton("&Apply", QDialogButtonBox::AcceptRole);
  apply->setObjectName("cmdApply");
  apply->setDefault(true);
  QPushButton* cancel = buttons->addButton("&Cancel", QDialogButtonBox::RejectRole);
  cancel->setObjectName("cmdCancel");
  QPushButton* defaults = buttons->addButton("Restore &Defaults", QDialogButtonBox::ResetRole);
  defaults->setObjectName("Command1");
  connect(apply, &QPushButton::clicked, this, &frmAdvanced::Apply);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(defaults, &QPushButton::clicked, this, [this] {
    state_.Command1_Click();
    ShowState();
  });

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(options, 3);
  layout->addWidget(gridBox, 1);
  layout->addWidget(note);
  layout->addWidget(buttons);
  ShowState();
  resize(sizeHint().expandedTo(QSize(620, 460)));
}

// Hands the record to the core before closing; Cancel and Escape go to reject and skip this step.
void frmAdvanced::Apply() {
  state_.cmdApply_Click(record_);
  accept();
}

void frmAdvanced::ShowState() {
  showing_ = true;
  for (int i = 0; i < AdvancedSettings::kSliderCount; ++i) {
    sliders_[i]->setValue(state_.sliders[i].value);
    values_[i]->setText(QString::number(state_.sliders[i].value) + " px");
  }
  // The two buttons share a parent and exclude each other: unchecking the checked one has no
  // effect, and checking the other moves the mark. This needs exactly one of the two flags to be
  // set.
  optLeer_->setChecked(state_.optLeer);
  optSolid_->setChecked(state_.optSolid);
  showing_ = false;
  picBeispiel_->update();
  picGrid_->update();
}

}  // namespace quorvel
