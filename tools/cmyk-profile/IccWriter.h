#pragma once
// Minimal big-endian ICC writer for the generated built-in profile.
#include <QByteArray>

#include <cstdint>
#include <vector>

class IccWriter {
public:
    void u8(uint8_t v) { bytes_.append(char(v)); }
    void u16(uint16_t v)
    {
        u8(uint8_t(v >> 8));
        u8(uint8_t(v));
    }
    void u32(uint32_t v)
    {
        u16(uint16_t(v >> 16));
        u16(uint16_t(v));
    }
    void s15(double v);
    void sig(const char* s) { bytes_.append(s, 4); }
    void pad4()
    {
        while (bytes_.size() % 4)
            u8(0);
    }
    const QByteArray& bytes() const { return bytes_; }

private:
    QByteArray bytes_;
};

struct IccTag {
    const char* signature;
    int dataIndex; // tags with one data index share their bytes
};

// Header fields that vary; everything else is fixed.
struct IccHeader {
    const char* deviceClass;
    const char* colorSpace;
    const char* pcs;
    uint32_t version;
};

QByteArray WriteProfile(const IccHeader& header, const std::vector<IccTag>& tags,
                        const std::vector<QByteArray>& data);
