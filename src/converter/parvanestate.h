// What the converter window knows besides its controls: the loaded file, the counters of the
// running operation, the two settings, and the texts the program shows.
#pragma once

#include <cstdint>
#include <string>

namespace quorvel {

inline constexpr const char* kParvane = "Parvane";

namespace parvanetext {
inline constexpr const char* kNoFile = "That file does not exist.";
inline constexpr const char* kInputError =
    "Error accessing the input file. Please make sure that you have read access to the file.";
inline constexpr const char* kOutputError =
    "Error accessing the output file. Please make sure that you have write access to the target "
    "directory, and, in case you want to overwrite an existing file, it is not write-protected.";
inline constexpr const char* kNotStep = "Sorry, this file doesn't seem to be a valid STEP file.";
inline constexpr const char* kImportAborted = "File import aborted.";
inline constexpr const char* kLineFeedAborted = "Line feed conversion aborted.";
inline constexpr const char* kHtmlAborted = "HTML conversion aborted.";
inline constexpr const char* kNoStepLoaded = "No STEP file loaded.";
inline constexpr const char* kReady = "Ready for conversion...";
inline constexpr const char* kStylesWarning =
    "Enabling this option significantly increases the size of the resulting HTML file. Especially "
    "with large STEP files, this may result in difficulties to handle the HTML file in your "
    "browser. It looks nice, though.";
inline constexpr const char* kPageSizeWrong =
    "The number of instances per page must be a whole number of at least 1.";
inline constexpr const char* kPagesProposed =
    "This file is larger than 50 MB: it will be written in pages, which a browser opens much "
    "faster than one document.";
inline constexpr const char* kDocumentationMissing = "Documentation not installed";
inline constexpr const char* kAuthorMail = "mailto:parvane@quorvel.example";
}  // namespace parvanetext

struct ParvaneState {
  std::string StepFile;         // file read: its line-feed copy when it has bare line feeds
  std::string ChosenFile;       // the file as chosen; the HTML goes next to it
  std::string CurrentFileName;  // name as chosen, without directory
  std::int64_t LineCount = 0;   // lines counted by the loading pass
  std::int64_t BytesRead = 0;   // bytes consumed by the loading pass (each line + 2)
  std::int64_t FileLength = 0;  // length of the file being read or converted
  std::int64_t UnitsDone = 0;   // 1 KiB blocks done by the line-feed conversion
  std::int64_t ConvertedLines = 0;
  std::uint32_t OperationStart = 0;
  bool AbortRequested = false;
  int MergeAnswer = 0;  // answer to the merge question: 6 yes, 7 no
  bool AtRecordStart = true;

  std::string ProgramDir;  // holds default.css and the documentation
  bool AskForHtmlLocation = false;
  // A window offers pages for a file over 50 MB; the command line writes what it is told.
  bool ProposePages = true;

  std::string Version = "1.2";
  std::string Revision = "05";

  // Where the HTML goes when set (the command line's -o); otherwise the default name or the
  // Save dialog decide.
  std::string HtmlTarget;
  // The document last written and the file (as chosen) it came from, for "Browse HTML File".
  std::string LastHtmlFile;
  std::string LastHtmlSource;
};

}  // namespace quorvel
