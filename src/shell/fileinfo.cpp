#include "shell/fileinfo.h"

#include "part21/stringdecode.h"

namespace quorvel {

SchemaParts SplitSchema(const std::string& fileSchema) {
  const std::size_t brace = fileSchema.find('{');
  if (brace == std::string::npos) return {fileSchema, "{-}"};
  return {fileSchema.substr(0, brace), fileSchema.substr(brace)};
}

std::vector<FileInfoLabel> FileInfoLabels(const HeaderFields& h, bool decoded) {
  const char* description = " FILE_DESCRIPTION ";
  const char* name = " FILE_NAME ";
  const char* schema = " FILE_SCHEMA ";
  const SchemaParts parts = SplitSchema(h.FileSchema);
  std::vector<FileInfoLabel> labels = {
      {"lblCurrent", " Current File ", "", h.CurrentFileName, false},
      {"lblBerschreibung", description, "Description:", h.FileDescription, true},
      {"lblImpLevel", description, "Implementation Level:", h.ImplementationLevel, true},
      {"lblFileName", name, "Name:", h.HeaderFileName, true},
      {"lblTimeStamp", name, "Time Stamp:", h.TimeStamp, true},
      {"lblAuthor", name, "Author:", h.Author, true},
      {"lblOrg", name, "Organisation:", h.Organization, true},
      {"lblProc", name, "Preprocessor Version:", h.PreprocessorVersion, true},
      {"lblSystem", name, "Originating System:", h.OriginatingSystem, true},
      {"lblAuthorisation", name, "Authorisation:", h.Authorization, true},
      {"lblSchema", schema, "", parts.schema, false},
      {"lblOID", schema, "", parts.oid, false},
  };
  if (decoded)
    for (std::size_t k = 1; k < labels.size(); ++k)
      labels[k].text = DecodedStringContent(labels[k].text);
  return labels;
}

}  // namespace quorvel
