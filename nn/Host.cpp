#include "nn/Host.h"
#include "nn/Log.h"

#include "kernel/Locations.h"

#include <QCoreApplication>
#include <QSettings>

#include <cstdlib>
#include <system_error>

namespace Veltrin::NN {

namespace {

// The application's settings store, when the application has named itself.
std::optional<QVariant> setting(const char* key)
{
    if (QCoreApplication::organizationName().isEmpty() && QCoreApplication::applicationName().isEmpty())
        return std::nullopt;
    QSettings settings;
    QVariant v = settings.value(QString::fromLatin1(key));
    if (!v.isValid())
        return std::nullopt;
    return v;
}

bool isFile(const std::filesystem::path& p)
{
    std::error_code ec;
    return std::filesystem::is_regular_file(p, ec);
}

} // namespace

std::string find_config_file(std::string_view name)
{
    return toStdString(Locations::findFile(Locations::Config, toQString(std::string(name))));
}

std::string model_file_path(std::string_view fileName)
{
    return toStdString(Locations::filePath(Locations::NN, toQString(std::string(fileName))));
}

std::filesystem::path default_library_path()
{
    if (auto v = setting(libraryPathSetting)) {
        QString path = v->toString();
        if (!path.isEmpty())
            return std::filesystem::path(path.toStdString());
    }
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        auto beside = exe.parent_path() / libraryFileName;
        if (isFile(beside))
            return beside;
    }
    if (const char* deps = std::getenv("LUMIDOR_DEPS"); deps && *deps) {
        auto p = std::filesystem::path(deps) / "onnxruntime" / "lib" / libraryFileName;
        if (isFile(p))
            return p;
    }
#ifdef LUMIDOR_ORT_LIBRARY_DIR
    {
        auto p = std::filesystem::path(LUMIDOR_ORT_LIBRARY_DIR) / libraryFileName;
        if (isFile(p))
            return p;
    }
#endif
    return libraryFileName;
}

std::optional<ModelCipherKey> model_cipher_key()
{
    auto key = setting(modelKeySetting);
    auto iv = setting(modelIvSetting);
    if (!key || !iv)
        return std::nullopt;
    auto k = parse_model_cipher_key(key->toString().trimmed().toStdString(), iv->toString().trimmed().toStdString());
    if (!k)
        log(4, "The settings \"{:s}\" and \"{:s}\" must hold 64 and 32 hex digits\n", modelKeySetting,
            modelIvSetting);
    return k;
}

} // namespace Veltrin::NN
