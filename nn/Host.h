#pragma once
// What the neural runtime takes from the application: file locations and
// settings. Settings are read from the application's settings store (the
// QSettings of the application's organisation and name) at each use.

#include "nn/ModelCipher.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace Veltrin::NN {

// Settings keys (group "NN"): the model key and IV as hex digits, without any
// default, and an explicit path of the inference library.
inline constexpr const char* modelKeySetting = "NN/ModelKey";
inline constexpr const char* modelIvSetting = "NN/ModelIV";
inline constexpr const char* libraryPathSetting = "NN/LibraryPath";

// The file name of the inference library on this platform.
inline constexpr const char* libraryFileName = "libonnxruntime.so.1";

// First existing "<dir>/<name>" of the Config location; empty when none.
std::string find_config_file(std::string_view name);
// First existing "<dir>/<name>" of the NN location, else the name in its
// first directory.
std::string model_file_path(std::string_view fileName);
// The setting, else beside the program, else the dependency folder, else the
// bare file name for the loader's own search.
std::filesystem::path default_library_path();
// The model key from the settings; nothing when unset or malformed (never logged).
std::optional<ModelCipherKey> model_cipher_key();

} // namespace Veltrin::NN
