// The diagram tool's command line: its options, and the file named when the program starts (or
// dropped on its window), which kind of file the ending says it is. Endings are compared exactly,
// letter case included.
#pragma once

#include <string>
#include <vector>

namespace quorvel {

enum class StartFileKind { None, DiagramFile, StepFile };

// What the command line asks for besides a file: the version, the usage, or (for any other
// option) the usage as an error.
enum class StartAction { Window, Version, Help, WrongUsage, SaveTrl, Export, Stats };

// args are the program's own arguments (the toolkit's options already left out); error names
// the argument that is wrong. For --save-trl, files gets INPUT and OUTPUT; for --stats, FILE
// and, when --json is given, "--json" after it.
StartAction ReadStartOptions(const std::vector<std::string>& args, std::string& error,
                             std::vector<std::string>* files = nullptr);
std::string TrellithUsage();
// The version as the splash window shows it: "Trellith 1.2 Revision 07".
std::string TrellithVersionText();

// The text with every double quote removed.
std::string CommandLineText(const std::string& text);

// ".trl" is a diagram file; ".stp", "step", ".p21", ".ifc" and ".dos" are Part 21 files.
StartFileKind ClassifyStartFile(const std::string& text);

// The path as it names the file from anywhere: a relative path is taken from currentDirectory.
std::string AbsolutePath(const std::string& path, const std::string& currentDirectory);

}  // namespace quorvel
