// Writes the deblurring network "Deblur01" from its trained weights as an
// ONNX model file, enciphered
// (AES-256-CBC, as the runtime expects) when a key file is given. The key
// file holds the model key and IV as hex digits, one per line, so that the
// key never appears on a command line or in the build files.

#include "nn/ModelCipher.h"
#include "tools/deblur-model/DeblurModel.h"

#include <openssl/evp.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>

namespace {

std::string trimmed(std::string s)
{
    const char* ws = " \t\r\n";
    s.erase(0, s.find_first_not_of(ws));
    s.erase(s.find_last_not_of(ws) + 1);
    return s;
}

Veltrin::NN::ModelCipherKey readKeyFile(const std::string& path)
{
    std::ifstream in(path);
    if (!in)
        throw std::runtime_error("cannot read the key file " + path);
    std::string key, iv;
    std::getline(in, key);
    std::getline(in, iv);
    auto parsed = Veltrin::NN::parse_model_cipher_key(trimmed(key), trimmed(iv));
    if (!parsed)
        throw std::runtime_error("the key file must hold 64 and 32 hex digits on its first two lines");
    return *parsed;
}

std::string encipher(const std::string& plain, const Veltrin::NN::ModelCipherKey& k)
{
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> ctx(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    if (!ctx || EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_cbc(), nullptr, k.key.data(), k.iv.data()) != 1)
        throw std::runtime_error("EVP_EncryptInit_ex failed");
    std::string out(plain.size() + 32, '\0');
    int n = 0, tail = 0;
    auto* dst = reinterpret_cast<unsigned char*>(out.data());
    if (EVP_EncryptUpdate(ctx.get(), dst, &n, reinterpret_cast<const unsigned char*>(plain.data()),
                          static_cast<int>(plain.size())) != 1 ||
        EVP_EncryptFinal_ex(ctx.get(), dst + n, &tail) != 1)
        throw std::runtime_error("enciphering the model failed");
    out.resize(static_cast<size_t>(n + tail));
    return out;
}

// Replaces the file only once the new bytes are complete.
void writeAtomically(const std::filesystem::path& path, const std::string& bytes)
{
    if (path.has_parent_path())
        std::filesystem::create_directories(path.parent_path());
    const std::filesystem::path tmp = path.string() + ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        out.close();
        if (!out)
            throw std::runtime_error("cannot write " + tmp.string());
    }
    std::filesystem::rename(tmp, path);
}

int usage()
{
    std::cerr << "usage: lumidor-deblur-model --weights <file> <output file> [--key-file <file>]\n";
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    std::string output, keyFile, weightsFile;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--key-file" && i + 1 < argc)
            keyFile = argv[++i];
        else if (a == "--weights" && i + 1 < argc)
            weightsFile = argv[++i];
        else if (!a.empty() && a[0] != '-' && output.empty())
            output = a;
        else
            return usage();
    }
    if (output.empty() || weightsFile.empty())
        return usage();
    try {
        std::string bytes = OnnxWriter::encode(DeblurModel::build(DeblurModel::readWeights(weightsFile)));
        if (!keyFile.empty())
            bytes = encipher(bytes, readKeyFile(keyFile));
        writeAtomically(output, bytes);
    } catch (const std::exception& e) {
        std::cerr << "lumidor-deblur-model: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
