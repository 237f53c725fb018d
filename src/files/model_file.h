// New, Open and Save of the whole work as one binary model file: the file-name
// prompt, the fixed header, the common blocks and the calls to each area's
// tail. The records inside belong to their owners; this unit only orders them.
#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "toolkit/saved_layout.h"

constexpr int16_t ModelFileVersion = 2;
// A file that also holds the modified simplex work, in a block after the
// area-6 tail. Readers that know only version 2 refuse it with their message.
constexpr int16_t ModelFileVersionExtended = 3;
inline bool KnownModelFileVersion(int16_t v) { return v == ModelFileVersion || v == ModelFileVersionExtended; }
constexpr int ModelFileHeaderSize = 2536;
// The linear model every header holds after the procedure's step: the record
// of the area that fills it asserts that it is this long (ip/ip_file.cpp).
constexpr int HeaderWorkingModelBytes = 2339;
// The fixed header field by field (docs/model-file.md shows the same table).
std::span<const SavedField> ModelFileHeaderLayout();

// Returns the key that ended the prompt and leaves the name in editField.text.
uint8_t AskFileName(bool forSave, std::string& name);
std::string AddDefaultExtension(const std::string& name);
bool ModelFileExists(const std::string& name);
// Where an exercise that comes with Meridan is kept ("" when the name is
// none): the data folders, searched like the help files. Open reads it when
// the current folder has no file of that name; Save never writes there.
std::string ExerciseFilePath(const std::string& name);
void OpenModelFile();
void SaveModelFile();

// The file's bytes for the current work, and the reverse; used by Save and
// Open and by the tests. DeserializeWork returns false, and leaves the work of
// every area exactly as it was, when the bytes are not one whole model file.
bool SerializeWork(std::vector<uint8_t>& bytes, std::string& refusal);
bool DeserializeWork(const std::vector<uint8_t>& bytes);
