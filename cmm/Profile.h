#pragma once
// The engine's in-memory ICC profile (versions 2 and 4, read only): header
// values, tags keyed by signature, and the media white and black points
// derived from the tags. Built once, then shared read-only via ptr_t.
#include "cmm/ColorMath.h"
#include "cmm/LookupTable.h"
#include "cmm/ToneCurve.h"
#include "datastorage/ColorProfile.h"

#include <QDateTime>
#include <QString>

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <variant>
#include <vector>

class QDataStream;

namespace Veltrin::CMM {

// Red, green and blue primaries, each with Y = 1.
struct sChromaticity {
    sCIExyY red, green, blue;
};

// The bytes of a tag whose signature has no type of its own.
struct sUnknownTag {
    std::vector<uint8_t> data;
};

// One tag's value; the tag signature decides the alternative.
using cTagObject =
    std::variant<QString, sCIEXYZ, sMatrix3x3, sToneCurve, cLUT, sChromaticity, QDateTime, sUnknownTag>;

class cProfile : public cProfileBase {
public:
    using ptr_t = RefPtr<cProfile>;

    cProfile();
    ~cProfile() override;

    uint32_t dataColorSpace() const override { return colorSpace; }

    // Reads an ICC file (Qt resource paths work too).
    bool LoadFile(const QString& path);
    // Reads a copy of a memory block.
    bool LoadMemory(const void* data, std::size_t size);
    // Reads header, tag table and tags from a big-endian stream; false (with
    // the stream status ReadCorruptData and a critical log line) on bad data.
    bool Read(QDataStream& stream, const QString& name);

    void SetTagObject(uint32_t signature, cTagObject object, bool quiet = false);
    void SetText(uint32_t signature, const QString& text);
    void SetXYZ(uint32_t signature, const sCIEXYZ& value);
    void SetCurve(uint32_t signature, const sToneCurve& curve);
    void SetChromaticity(uint32_t signature, const sChromaticity& value);
    void SetLUT(uint32_t signature, const cLUT& lut);

    // Refreshes the media white and black points; 0xFFFFFFFF after loading.
    void UpdateDerived(uint32_t signature);
    bool GetAdaptationMatrix(sMatrix3x3& out) const;
    QString DisplayName() const;

    bool HasTag(uint32_t signature) const { return tags.count(signature) != 0; }
    // The tag's object when it holds a T, else null.
    template <class T>
    const T* Tag(uint32_t signature) const
    {
        const auto it = tags.find(signature);
        return it == tags.end() ? nullptr : std::get_if<T>(&it->second);
    }
    // A text tag's value; empty when missing.
    QString Text(uint32_t signature) const;

    bool IsVersion4() const { return version >= 0x04000000u; }

    uint32_t deviceClass = 0xFFFFFFFFu;
    uint32_t colorSpace = Sig("RGB ");
    uint32_t pcs = Sig("XYZ ");
    uint32_t renderingIntent = 0;
    sCIEXYZ illuminant = kD50XYZ;
    sCIEXYZ mediaWhitePoint = kD50XYZ;
    sCIEXYZ mediaBlackPoint{0, 0, 0};
    uint32_t version = 0x02300000u;
    uint32_t flags = 0;
    uint32_t attributes = 0;
    uint32_t cmmType = Sig("VLTN");
    uint32_t platform = Sig("APPL");
    uint32_t manufacturer = Sig("VLTN");
    uint32_t model = 0;
    uint32_t creator = Sig("VLTN");
    QDateTime creationTime;
    std::array<uint8_t, 16> profileId{};
    std::map<uint32_t, cTagObject> tags;

private:
    // Read's work on a stream whose device counts the bytes it hands out.
    bool ReadTags(QDataStream& stream, const QString& name);
    template <class T>
    void SetTyped(uint32_t signature, const T& value);
};

// The colour engine's profile behind a pixel-storage handle, or null when the
// handle holds no engine profile.
cProfile::ptr_t ToProfile(const cProfileBase::ptr_t& handle);

// The 128 header bytes, decoded field by field.
struct sProfileHeader {
    uint32_t size = 0, cmmType = 0, version = 0, deviceClass = 0, colorSpace = 0, pcs = 0;
    uint16_t date[6] = {0, 0, 0, 0, 0, 0};
    uint32_t magic = 0, platform = 0, flags = 0, manufacturer = 0, model = 0;
    uint32_t attributes[2] = {0, 0};
    uint32_t renderingIntent = 0;
    int32_t illuminant[3] = {0, 0, 0};
    uint32_t creator = 0;
    uint8_t profileId[16] = {};
};

struct sTagEntry {
    uint32_t signature = 0, offset = 0, size = 0;
};

// The XYZ scale rule: values on a 0..100 scale are brought to 0..1.
sCIEXYZ ScaleXYZ(int32_t x, int32_t y, int32_t z);

} // namespace Veltrin::CMM
