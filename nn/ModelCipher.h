#pragma once
// Model file bytes: recognising plain ONNX models and deciphering the others
// (AES-256-CBC) with the key material from the application settings.

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

namespace Veltrin::NN {

struct ModelCipherKey {
    std::array<unsigned char, 32> key{};
    std::array<unsigned char, 16> iv{};
};

// True when the bytes parse as an ONNX ModelProto with a graph, as plain
// models do and enciphered ones practically never can.
bool looks_like_plain_onnx(const char* data, size_t size);

// True when the bytes can be neither a whole enciphered model (cipher text
// fills whole blocks) nor a whole plain one: a plain model cut short, or a
// cipher text with a partial block. Such a file is damaged or incomplete.
bool looks_like_cut_model(const char* data, size_t size);

// Parses 64 and 32 hex digits; nothing when either is malformed.
std::optional<ModelCipherKey> parse_model_cipher_key(std::string_view keyHex, std::string_view ivHex);

// Deciphers in place and resizes to the plain length; throws std::runtime_error
// naming the failing step ("EVP_DecryptFinal_ex failed" for a wrong key).
void decipher_model(std::vector<char>& data, const ModelCipherKey& key);

} // namespace Veltrin::NN
