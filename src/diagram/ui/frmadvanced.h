// The graphic-settings dialog on Qt: sliders, pointer style, the dotted switch and the two
// previews, over the dialog's core (diagram/advancedsettings).
#pragma once

#include "diagram/advancedsettings.h"
#include "platform/qt/releasekeydialog.h"

class QLabel;
class QSlider;
class QRadioButton;
class QCheckBox;

namespace quorvel {

class frmAdvanced : public ReleaseKeyDialog {
  Q_OBJECT

 public:
  // Edits the record; it changes only when the user applies.
  frmAdvanced(GraphicSettings& record, double twipsPerPixel, std::int32_t colorBack,
              std::int32_t colorFore, QWidget* parent);

  AdvancedSettings& state() { return state_; }

 protected:
  void EnterReleased() override { Apply(); }
  void EscapeReleased() override { reject(); }

 private:
  void Apply();
  void ShowState();

  GraphicSettings& record_;
  AdvancedSettings state_;
  std::int32_t colorBack_;
  std::int32_t colorFore_;
  QSlider* sliders_[AdvancedSettings::kSliderCount] = {};
  QLabel* values_[AdvancedSettings::kSliderCount] = {};
  QRadioButton* optSolid_ = nullptr;
  QRadioButton* optLeer_ = nullptr;
  QCheckBox* chkShowOptional_ = nullptr;
  QWidget* picBeispiel_ = nullptr;
  QWidget* picGrid_ = nullptr;
  bool showing_ = false;
};

}  // namespace quorvel
