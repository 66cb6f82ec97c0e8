// The converter's main window as the core sees it: its state, its window state and one
// procedure per event. The Qt window draws `window` and calls these by the same names.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "converter/parvanestate.h"
#include "platform/platform.h"
#include "platform/systemtext.h"
#include "platform/windowstate.h"

namespace quorvel {

enum class ConversionResult { Done, NoFile, Cancelled, InputError, OutputError, Aborted };

class Parvane {
 public:
  explicit Parvane(Platform& platform);

  Platform& platform;
  ParvaneState state;
  WindowState window;

  // Start-up without the splash (the window shows it); opens a file given on the command line.
  void Form_Load(const std::string& commandLine);
  void Form_Unload();
  void RegistryChecken();
  // ParvaneDir, the folder of default.css and the documentation: the stored setting, or on a
  // first start the user's data folder (created when missing), never the folder the program was
  // started from unless there is no data folder.
  void ChooseProgramDir();

  // Loading (empty path: ask with the Open dialog). True when a file is ready for conversion.
  bool OpenFileForConversion(const std::string& path);
  // Line-feed conversion into a copy in the cache folder; answer 7 keeps the physical lines. On
  // success path becomes the copy; on abort or failure it is unchanged and nothing is left.
  bool Unix2Dos(std::string& path, int answer);

  void cmdConvert_Click();
  ConversionResult ConvertToHtml();
  void WriteHtmlHeader(std::string& out, const std::string& strName);
  static std::string HtmlNameFor(const std::string& stepFile);
  static const std::vector<std::string>& DefaultCss();

  void cmdDateiOeffnen_Click() { OpenFileForConversion(""); }
  void mnuOpenFile_Click() { OpenFileForConversion(""); }
  void mnuCreateHtml_Click() { cmdConvert_Click(); }
  void cmdOeffnen_Click();
  void mnuBrowseHtml_Click() { cmdOeffnen_Click(); }
  void cmdCancel1_Click();
  void cmdCancel2_Click();
  void chkLineFeed_Click(bool checked);
  void chkComments_Click(bool checked) { window.controls["chkComments"].checked = checked; }
  void chkSpaces_Click(bool checked) { window.controls["chkSpaces"].checked = checked; }
  void chkStyles_Click(bool checked);
  void chkBackLinks_Click(bool checked) { window.controls["chkBackLinks"].checked = checked; }
  void chkTypeIndex_Click(bool checked) { window.controls["chkTypeIndex"].checked = checked; }
  // "Split into pages of N instances" and its number field (enabled with the option).
  void chkPages_Click(bool checked);
  void txtPageSize_Change(const std::string& text);
  void mnuSaveDlg_Click();
  void mnuDocumentation_Click();
  std::string DocumentationPath() const;
  void mnuHeimseite_Click();
  void Image1_Click() { mnuHeimseite_Click(); }

  // The one-second remaining-time timers; each does nothing while its counter is 0.
  void tmrConvert_Timer();
  void tmrUnix_Timer();
  void tmrZeit_Timer();

 private:
  void InitControls();
  void ShowHtmlLocation();
  void LoadFailed();
  // The HTML document "Browse HTML File" shows for the loaded file, empty without a file.
  std::string BrowseTarget() const;
  // "Browse HTML File" is offered only while its document exists.
  void ShowBrowseState();
  void ConversionIdle();
  void Estimate(std::int64_t done, std::int64_t total);
};

// Lines of the hidden diagnostic window, with the system as it names itself.
std::vector<std::string> DiagnosticLines(const std::string& version, const std::string& revision,
                                         int screenWidthPx, int screenHeightPx, double twipsX,
                                         double twipsY, const SystemVersion& system);

}  // namespace quorvel
