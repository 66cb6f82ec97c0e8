// The file named when the program starts (or dropped on its window): which kind of file the
// ending says it is. Endings are compared exactly, letter case included.
#pragma once

#include <string>

namespace quorvel {

enum class StartFileKind { None, DiagramFile, StepFile };

// The text with every double quote removed.
std::string CommandLineText(const std::string& text);

// ".trl" is a diagram file; ".stp", "step", ".p21", ".ifc" and ".dos" are Part 21 files.
StartFileKind ClassifyStartFile(const std::string& text);

// The path as it names the file from anywhere: a relative path is taken from currentDirectory.
std::string AbsolutePath(const std::string& path, const std::string& currentDirectory);

}  // namespace quorvel
