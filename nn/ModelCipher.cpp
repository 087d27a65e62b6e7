/*
 * Tells plain, cut and enciphered model bytes apart by their protobuf structure alone, and turns
 * the enciphered ones plain. API::decrypt_data drives it: the plain test comes first, then the cut
 * test, then deciphering when a key is set. Both tests read the same wire format, but the plain
 * test fails on a field that runs past the end, while the cut test takes that as its sign. No
 * state is kept between calls.
 */
#include "nn/ModelCipher.h"

#include <openssl/evp.h>

#include <memory>
#include <stdexcept>
#include <string_view>

namespace Veltrin::NN {

namespace {

// Takes seven bits per byte, lowest group first, and moves p along even when it fails. The bytes
// 0xAC 0x02 give 44 + (2 << 7) = 300. False means that the bytes ran out or that a tenth byte
// still announces another.
bool readVarint(const unsigned char*& p, const unsigned char* end, uint64_t& v)
{
    v = 0;
    for (int shift = 0; shift < 64; shift += 7) {
        if (p == end)
            return false;
        unsigned char b = *p++;
        v |= static_cast<uint64_t>(b & 0x7F) << shift;
        if (!(b & 0x80))
            return true;
    }
    return false;
}

// Walks one protobuf message whose fields are all varints or length-delimited
// (as ModelProto and GraphProto are); nested tells which field number must be
// a length-delimited submessage that parses the same way (0: none).
bool walkMessage(const unsigned char* p, const unsigned char* end, uint64_t maxField, uint64_t nested,
                 bool& sawNested, int depth)
{
    while (p < end) {
        uint64_t key;
        if (!readVarint(p, end, key))
            return false;
        // A key of 0x3A (58) splits into field 7 and wire type 2, which is how a ModelProto
        // announces its graph.
        const uint64_t field = key >> 3, wire = key & 7;
        if (field == 0 || field > maxField)
            return false;
        if (wire == 0) {
            uint64_t v;
            if (!readVarint(p, end, v))
                return false;
        } else if (wire == 2) {
            uint64_t len;
            // Comparing with the bytes left, instead of adding len to p first, keeps a huge length
            // from carrying the pointer past end.
            if (!readVarint(p, end, len) || len > static_cast<uint64_t>(end - p))
                return false;
            if (field == nested) {
                bool unused = false;
                // With nested 0 and depth 0 the inner walk goes no deeper, as field 0 has already
                // been refused.
                if (depth > 0 && !walkMessage(p, p + len, 20, 0, unused, depth - 1))
                    return false;
                sawNested = true;
            }
            p += len;
        } else {
            return false;
        }
    }
    return p == end;
}

int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

template <size_t N>
bool parseHex(std::string_view hex, std::array<unsigned char, N>& out)
{
    // The exact length keeps the indexing below in range: 64 digits for the key, 32 for the IV.
    if (hex.size() != 2 * N)
        return false;
    for (size_t i = 0; i < N; ++i) {
        int hi = hexDigit(hex[2 * i]), lo = hexDigit(hex[2 * i + 1]);
        if (hi < 0 || lo < 0)
            return false;
        // The digits "3A" give 3 << 4 | 10 = 58.
        out[i] = static_cast<unsigned char>(hi << 4 | lo);
    }
    return true;
}

} // namespace

bool looks_like_plain_onnx(const char* data, size_t size)
{
    if (!data || size < 2)
        return false;
    auto p = reinterpret_cast<const unsigned char*>(data);
    bool sawGraph = false;
    // ModelProto field 7 is the graph; its own fields are checked one level deep.
    return walkMessage(p, p + size, 30, 7, sawGraph, 1) && sawGraph;
}

bool looks_like_cut_model(const char* data, size_t size)
{
    if (!data || size == 0)
        return true;
    // Cipher text comes in whole 16-byte blocks.
    if (size % 16 != 0)
        return true;
    // A plain model cut short: it starts as models do, with a small IR
    // version, and its fields read well up to one that runs past the end.
    auto p = reinterpret_cast<const unsigned char*>(data);
    const unsigned char* end = p + size;
    uint64_t version = 0;
    if (size < 2 || *p++ != 0x08 || !readVarint(p, end, version) || version == 0 || version > 64)
        return false;
    while (p < end) {
        uint64_t key;
        // A field that cannot be finished counts as cut; an impossible field number or wire type
        // speaks against a plain model instead.
        if (!readVarint(p, end, key))
            return true;
        const uint64_t field = key >> 3, wire = key & 7;
        if (field == 0 || field > 30)
            return false;
        uint64_t v;
        if (wire == 0) {
            if (!readVarint(p, end, v))
                return true;
        } else if (wire == 2) {
            if (!readVarint(p, end, v) || v > static_cast<uint64_t>(end - p))
                return true;
            p += v;
        } else {
            return false;
        }
    }
    // Fields that end exactly at the last byte show no cut.
    return false;
}

std::optional<ModelCipherKey> parse_model_cipher_key(std::string_view keyHex, std::string_view ivHex)
{
    ModelCipherKey k;
    if (!parseHex(keyHex, k.key) || !parseHex(ivHex, k.iv))
        return std::nullopt;
    return k;
}

void decipher_model(std::vector<char>& data, const ModelCipherKey& key)
{
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    if (!ctx || EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_cbc(), nullptr, key.key.data(), key.iv.data()) != 1)
        throw std::runtime_error("EVP_DecryptInit_ex failed");
    // One spare block, because EVP_DecryptUpdate may need more room than its input.
    std::vector<char> plain(data.size() + EVP_MAX_BLOCK_LENGTH);
    int n = 0, tail = 0;
    auto out = reinterpret_cast<unsigned char*>(plain.data());
    // EVP takes the length as an int, so the size is checked before the cast.
    if (data.size() > static_cast<size_t>(INT32_MAX) ||
        EVP_DecryptUpdate(ctx.get(), out, &n, reinterpret_cast<const unsigned char*>(data.data()),
                          static_cast<int>(data.size())) != 1)
        throw std::runtime_error("EVP_DecryptUpdate failed");
    // The last block is held back until here, where its padding is checked and dropped: 32 bytes
    // of cipher text leave 16 to 31 plain ones. Empty input fails here, having no last block.
    if (EVP_DecryptFinal_ex(ctx.get(), out + n, &tail) != 1)
        throw std::runtime_error("EVP_DecryptFinal_ex failed");
    plain.resize(static_cast<size_t>(n + tail));
    // Swapped only after every step succeeded, so a throw leaves the caller's bytes as they were.
    data.swap(plain);
}

} // namespace Veltrin::NN
