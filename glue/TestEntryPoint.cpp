// An entry point for driving the real process from a stand-in host in tests.
// It exercises the record and the callbacks without any user interface:
//  - every selector adds 1 to the data word and answers result 0;
//  - the data word 0xBAD makes it throw (the process then exits with 15);
//  - Prepare asks for the whole filter rectangle on all planes as output;
//  - Start reports progress 1/2, tests abort (true gives result -128), then 2/2;
//  - Start with the data word 0x4A7 also allocates a master handle of 16
//    bytes, locks it twice, writes into it, unlocks it twice and disposes it;
//  - Start with the data word 0x1AB inverts the filter rectangle on all planes
//    tile by tile (64 x 64) through advance state (8-bit: 255 - v, 16-bit:
//    65535 - v, float: 1 - v); a failed advance state becomes the result;
//  - Start with the data word 0x9A1 reads the host's parameters through the
//    descriptor procedures (when the host has some), sums their integers and
//    writes 'sKRa' = sum + 1, 'doub' = 2.5, 'name' = "lumidor", 'bool' = 1;
//    with 0x9A2 it writes an empty parameter list;
//  - Start with the data word 0xD5 acquires the action descriptor suite, makes
//    a descriptor, puts 42 and "lumidor-text", reads the text back into a
//    5-byte buffer (guard bytes must stay), reads the integer and frees it;
//  - Start with the data word 0x9A3 reads the host's parameter tree into a
//    settings record and writes the record's tree back;
//  - Start with the data word 0x1A6 loads the host image (with transparency
//    and the layer mask when the host has them) into tiled planes and writes
//    it back unchanged; a failed transfer gives the result -50;
//  - Start with the data word 0x717 answers the document title as its error
//    text (the counted string of the change record);
//  - Start with the data word 0x1CC answers "icc SIZE HASH" (FNV-1a, 8 hex
//    digits) of the document's ICC profile as its error text, or "icc none";
//  - Start with the data word 0x1CD answers the document's resolved profile
//    as "profile SPACE DESCRIPTION" (its colour space's four characters) or
//    "profile none".
#include "glue/GlueEntryTable.h"
#include "glue/ActionSuites.h"
#include "glue/HostGuards.h"
#include "glue/HostImageAdapter.h"
#include "glue/HostParamTree.h"

#include "RPC/RpcLog.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <string>

namespace Veltrin::Glue {

constexpr std::intptr_t TestFailData = 0xBAD;
constexpr std::intptr_t TestHandleData = 0x4A7;
constexpr std::intptr_t TestInvertData = 0x1AB;
constexpr std::intptr_t TestParametersData = 0x9A1;
constexpr std::intptr_t TestEmptyParametersData = 0x9A2;
constexpr std::intptr_t TestDescriptorData = 0xD5;
constexpr std::intptr_t TestParameterTreeData = 0x9A3;
constexpr std::intptr_t TestImageRoundTripData = 0x1A6;
constexpr std::intptr_t TestTitleData = 0x717;
constexpr std::intptr_t TestProfileData = 0x1CC;
constexpr std::intptr_t TestDocumentProfileData = 0x1CD;

namespace {

void exerciseHandles(FilterRecord& r)
{
    if (!r.handleProcs)
        return;
    Handle h = r.handleProcs->newProc(16);
    Ptr first = r.handleProcs->lockProc(h, false);
    Ptr second = r.handleProcs->lockProc(h, false);
    if (first != second)
        throw std::runtime_error("test entry: a second lock gave another buffer");
    // The master decides the size; write no more than the locked buffer holds.
    const std::int32_t size = r.handleProcs->getSizeProc(h);
    std::memcpy(first, "lumidor-handle!!", std::size_t(std::clamp(size, 0, 16)));
    r.handleProcs->unlockProc(h);
    r.handleProcs->unlockProc(h);
    if (r.handleProcs->getSizeProc(h) != 16)
        throw std::runtime_error("test entry: handle size changed");
    r.handleProcs->disposeProc(h);
}

void setRects(FilterRecord& r, const VRect& v)
{
    if (r.bigDocumentData) {
        r.bigDocumentData->inRect32 = v;
        r.bigDocumentData->outRect32 = v;
    } else {
        const Rect s{std::int16_t(v.top), std::int16_t(v.left), std::int16_t(v.bottom), std::int16_t(v.right)};
        r.inRect = s;
        r.outRect = s;
    }
}

void invertSample(const unsigned char* in, unsigned char* out, int bytes)
{
    if (bytes == 1) {
        *out = std::uint8_t(255 - *in);
    } else if (bytes == 2) {
        std::uint16_t v;
        std::memcpy(&v, in, 2);
        v = std::uint16_t(65535 - v);
        std::memcpy(out, &v, 2);
    } else {
        float v;
        std::memcpy(&v, in, 4);
        v = 1.0f - v;
        std::memcpy(out, &v, 4);
    }
}

std::int16_t invertImage(FilterRecord& r)
{
    const VRect f = r.bigDocumentData
                        ? r.bigDocumentData->filterRect32
                        : VRect{r.filterRect.top, r.filterRect.left, r.filterRect.bottom, r.filterRect.right};
    const int bytes = r.imageMode >= 16 ? 4 : r.imageMode >= 10 ? 2 : 1;
    r.inLoPlane = r.outLoPlane = 0;
    r.inHiPlane = r.outHiPlane = std::int16_t(r.planes - 1);
    // 64-bit steps: the rectangle comes from the master and may reach the int range's end.
    for (std::int64_t ty = f.top; ty < f.bottom; ty += 64)
        for (std::int64_t tx = f.left; tx < f.right; tx += 64) {
            const VRect tile{std::int32_t(ty), std::int32_t(tx),
                             std::int32_t(std::min<std::int64_t>(ty + 64, f.bottom)),
                             std::int32_t(std::min<std::int64_t>(tx + 64, f.right))};
            setRects(r, tile);
            if (const OSErr err = r.advanceState())
                return err;
            auto* in = static_cast<const unsigned char*>(r.inData);
            auto* out = static_cast<unsigned char*>(r.outData);
            for (std::int32_t y = 0; y < tile.bottom - tile.top; ++y)
                for (std::int32_t x = 0; x < tile.right - tile.left; ++x)
                    for (int p = 0; p < r.planes; ++p)
                        invertSample(in + std::ptrdiff_t(y) * r.inRowBytes + x * r.inColumnBytes + p * r.inPlaneBytes,
                                     out + std::ptrdiff_t(y) * r.outRowBytes + x * r.outColumnBytes +
                                         p * r.outPlaneBytes,
                                     bytes);
        }
    setRects(r, VRect{});
    return 0;
}

void exerciseParameters(FilterRecord& r)
{
    PIDescriptorParameters* d = r.descriptorParameters;
    if (!d)
        return;
    std::int32_t sum = 0;
    if (d->descriptor) {
        PIReadDescriptor token = d->readDescriptorProcs->openReadDescriptorProc(d->descriptor, nullptr);
        DescriptorKeyID key;
        DescType type;
        std::int32_t flags;
        while (d->readDescriptorProcs->getKeyProc(token, &key, &type, &flags)) {
            if (type == 0x6C6F6E67) { // 'long'
                std::int32_t v = 0;
                d->readDescriptorProcs->getIntegerProc(token, &v);
                sum += v;
            }
        }
        d->readDescriptorProcs->closeReadDescriptorProc(token);
    }
    WriteDescriptorProcs* w = d->writeDescriptorProcs;
    PIWriteDescriptor token = w->openWriteDescriptorProc();
    w->putIntegerProc(token, 0x734B5261, sum + 1); // 'sKRa'
    const double half = 2.5;
    w->putFloatProc(token, 0x646F7562, &half); // 'doub'
    const unsigned char name[] = "\x07lumidor";
    w->putStringProc(token, 0x6E616D65, name); // 'name'
    w->putBooleanProc(token, 0x626F6F6C, 1);   // 'bool'
    w->closeWriteDescriptorProc(token, &d->descriptor);
}

void exerciseDescriptors(FilterRecord& r)
{
    if (!r.sSPBasic)
        return;
    const void* table = nullptr;
    if (r.sSPBasic->AcquireSuite("df135115-c769-11d0-8079-00c04fd7ec47", 2, &table) != 0 || !table)
        throw std::runtime_error("test entry: no descriptor suite");
    auto* s = static_cast<const PSActionDescriptorProcs*>(table);
    PIActionDescriptor d = nullptr;
    s->Make(&d);
    s->PutInteger(d, 0x734B5261, 42);
    s->PutString(d, 0x6E616D65, "lumidor-text");
    char buffer[12];
    std::memset(buffer, 0xEE, sizeof buffer);
    s->GetString(d, 0x6E616D65, buffer, 5);
    if (std::memcmp(buffer, "lumi", 5) != 0)
        throw std::runtime_error("test entry: text not cut to the buffer");
    for (std::size_t i = 5; i < sizeof buffer; ++i)
        if (static_cast<unsigned char>(buffer[i]) != 0xEE)
            throw std::runtime_error("test entry: buffer overrun");
    std::int32_t v = 0;
    s->GetInteger(d, 0x734B5261, &v);
    if (v != 42)
        throw std::runtime_error("test entry: integer lost");
    s->Free(d);
    r.sSPBasic->ReleaseSuite("df135115-c769-11d0-8079-00c04fd7ec47", 2);
}

std::int16_t imageRoundTrip()
{
    using namespace DataStorage;
    FilterRecord& r = *currentFilterRecord();
    const IRect rect = hostImageRect();
    PixelPlane plane;
    if (!loadHostImage(plane, rect, r.inTransparencyMask != 0))
        return -50;
    DataChannel mask(ISize{plane.width(), plane.height()}, plane.channelType());
    const bool withMask = r.inLayerMasks != 0;
    if (withMask && !loadPlane(mask, kChMask, rect))
        return -50;
    if (!saveHostImage(plane, rect))
        return -50;
    if (withMask && !putChannel(mask, kChMask, rect))
        return -50;
    return 0;
}

// Hands a text back to the host as the filter's error string.
void answerText(FilterRecord& r, const std::string& text)
{
    static Str255 reply;
    const std::size_t n = std::min<std::size_t>(text.size(), 255);
    reply[0] = static_cast<unsigned char>(n);
    std::memcpy(reply + 1, text.data(), n);
    r.errorString = &reply;
}

std::string profileDigest(FilterRecord& r)
{
    if (!r.iCCprofileData || r.iCCprofileSize <= 0)
        return "icc none";
    HostHandleLock lock(r.iCCprofileData);
    if (!lock)
        return "icc unreadable";
    const std::int32_t size = lock.size();
    if (size != r.iCCprofileSize)
        return "icc size mismatch";
    std::uint32_t hash = 2166136261u;
    for (std::int32_t i = 0; i < size; ++i)
        hash = (hash ^ static_cast<unsigned char>(lock.data()[i])) * 16777619u;
    lock.unlock();
    char text[64];
    std::snprintf(text, sizeof text, "icc %d %08x", int(size), unsigned(hash));
    return text;
}

std::string documentProfile()
{
    const CMM::cProfile::ptr_t profile = hostColorProfile();
    if (!profile)
        return "profile none";
    std::string space(4, ' ');
    for (int i = 0; i < 4; ++i)
        space[std::size_t(i)] = char(profile->colorSpace >> (24 - 8 * i));
    return "profile " + space + " " + profile->Text(CMM::Sig("desc")).toStdString();
}

} // namespace

void testEntryPoint(std::int16_t selector, void* block, std::intptr_t* data, std::int16_t* result)
{
    RPC::rpc_log("test entry: selector %d data %ld\n", selector, long(*data));
    if (*data == TestFailData)
        throw std::runtime_error("test entry: failure requested");
    const std::intptr_t in = *data;
    *data = in + 1;
    *result = 0;
    if (selector == filterSelectorAbout)
        return;
    auto& r = *static_cast<FilterRecord*>(block);
    switch (selector) {
    case filterSelectorPrepare:
        r.maxSpace = 1 << 20;
        r.bufferSpace = 1 << 16;
        r.outRect = r.filterRect;
        if (r.bigDocumentData)
            r.bigDocumentData->outRect32 = r.bigDocumentData->filterRect32;
        r.outLoPlane = 0;
        r.outHiPlane = std::int16_t(r.planes - 1);
        break;
    case filterSelectorStart:
        r.progressProc(1, 2);
        if (r.abortProc()) {
            *result = -128;
            return;
        }
        r.progressProc(2, 2);
        if (in == TestHandleData)
            exerciseHandles(r);
        if (in == TestInvertData)
            *result = invertImage(r);
        if (in == TestParametersData)
            exerciseParameters(r);
        if (in == TestDescriptorData)
            exerciseDescriptors(r);
        if (in == TestImageRoundTripData)
            *result = imageRoundTrip();
        if (in == TestTitleData)
            answerText(r, hostDocumentTitle().toStdString());
        if (in == TestProfileData)
            answerText(r, profileDigest(r));
        if (in == TestDocumentProfileData)
            answerText(r, documentProfile());
        if (in == TestParameterTreeData) {
            ParameterRecord settings;
            read_parameters_from_host(&settings);
            if (settings.mode == 0)
                settings.mode = 1;
            write_parameters_to_host(&settings);
        }
        if (in == TestEmptyParametersData && r.descriptorParameters) {
            WriteDescriptorProcs* w = r.descriptorParameters->writeDescriptorProcs;
            w->closeWriteDescriptorProc(w->openWriteDescriptorProc(), &r.descriptorParameters->descriptor);
        }
        break;
    default: break;
    }
}

} // namespace Veltrin::Glue
