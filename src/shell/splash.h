// The fixed texts of the splash and about windows, and the splash's report of a start-up problem
// (ShowFehler). The windows themselves are in shell/ui/auxwindows.
#pragma once

#include <cstdint>
#include <string>

#include "platform/platform.h"

namespace quorvel {

// The splash window closes itself this long after it was loaded.
inline constexpr int kSplashMilliseconds = 2000;

// Code 1 of ShowFehler: loading the label database reported a problem.
inline constexpr std::int16_t kLabelDatabaseProblem = 1;
inline constexpr const char* kLabelDatabaseProblemText =
    "There were problems importing the Label Database. Please check that the file "
    "\"label_database.csv\" is present in the installation directory, and that you have read "
    "access to it. If this message keeps appearing, please contact the program's homepage.";

// "Version 1.2 Revision 07" under the splash picture.
std::string SplashVersionText();
// Reports a start-up problem by its code, with what went wrong (the file and why) on a line of
// its own when given; codes without a message do nothing.
void ShowFehler(Platform& platform, std::int16_t code, const std::string& detail = {});

// The about window.
inline constexpr const char* kAboutCaption = "About Trellith";
inline constexpr const char* kAboutTitle = "Trellith Creator";
inline constexpr const char* kAboutDescription =
    "Trellith draws diagrams of the instances of ISO 10303-21 (STEP Part 21) files, so that "
    "engineers can see how the data of any application protocol hangs together.";
inline constexpr const char* kAboutMaker =
    "\xC2\xA9 2026 Quorvel Engineering \xC2\xB7 Tools for product data exchange";
inline constexpr const char* kAboutSupportName = "Brightfold Data Studio";
inline constexpr const char* kAboutSupportPage = "https://www.brightfold.example/";
inline constexpr const char* kAboutAuthorName = "Written by Tessa Varnholt";
inline constexpr const char* kAboutAuthorMail = "mailto:tessa.varnholt@quorvel.example";
// "Version 1.2" (lblVersion).
std::string AboutVersionText();

}  // namespace quorvel
