#include "glue/LocalFilterRecord.h"

#include "RPC/FourCharCode.h"
#include "RPC/RpcLog.h"
#include "glue/HostSuites.h"

#include <cstring>

namespace Veltrin::Glue {
namespace {

struct LocalRecordState {
    FilterRecord record{};
    PlatformData platform{};
    BigDocumentStruct bigDocument{};
    PIDescriptorParameters descriptorParameters{};
    std::intptr_t data = 0;
    std::int16_t result = 0;
    std::uint64_t masterDescriptor = 0;
};

LocalRecordState& local()
{
    static LocalRecordState s;
    return s;
}

template <class T>
T field(const RPC::FilterRecordMsg& m, std::size_t off)
{
    return m.get<T>(off);
}

VRect rect32(const RPC::FilterRecordMsg& m, std::size_t off)
{
    return {m.get<std::int32_t>(off), m.get<std::int32_t>(off + 4), m.get<std::int32_t>(off + 8),
            m.get<std::int32_t>(off + 12)};
}

Rect rect16(const VRect& r)
{
    return {std::int16_t(r.top), std::int16_t(r.left), std::int16_t(r.bottom), std::int16_t(r.right)};
}

VRect widen(const Rect& r) { return {r.top, r.left, r.bottom, r.right}; }

void putRect(RPC::ChangeRecordMsg& c, std::size_t off, const VRect& r)
{
    c.set<std::int32_t>(off, r.top);
    c.set<std::int32_t>(off + 4, r.left);
    c.set<std::int32_t>(off + 8, r.bottom);
    c.set<std::int32_t>(off + 12, r.right);
}

} // namespace

FilterRecord* filterRecord() { return &local().record; }
std::intptr_t& selectorData() { return local().data; }
std::int16_t& selectorResult() { return local().result; }
std::uint64_t masterDescriptorHandle() { return local().masterDescriptor; }
void setMasterDescriptorHandle(std::uint64_t handle) { local().masterDescriptor = handle; }

void initFilterRecord(const RPC::FilterRecordMsg& m)
{
    LocalRecordState& s = local();
    s.record = FilterRecord{};
    s.platform = PlatformData{};
    s.bigDocument = BigDocumentStruct{};
    s.descriptorParameters = PIDescriptorParameters{};
    FilterRecord& r = s.record;

    s.data = std::intptr_t(field<std::int64_t>(m, 8));
    s.result = field<std::int16_t>(m, 16);

    const bool hasResource = m.raw[24], hasHandle = m.raw[25], hasAdvance = m.raw[26], hasColor = m.raw[27],
               hasImageServices = m.raw[28], hasProperty = m.raw[29], hasChannelPort = m.raw[30],
               hasBasic = m.raw[31], hasDescriptor = m.raw[32];

    r.abortProc = glueTestAbort;
    r.progressProc = glueProgress;
    r.hostProc = glueHostProc;
    r.bufferProcs = bufferSuite();
    r.processEvent = glueProcessEvent;
    r.displayPixels = glueDisplayPixels;
    r.advanceState = glueAdvanceState;
    r.platformData = &s.platform;
    r.resourceProcs = hasResource ? resourceSuite() : nullptr;
    r.handleProcs = hasHandle ? handleSuite() : nullptr;
    r.colorServices = hasColor ? glueColorServices : nullptr;
    r.imageServicesProcs = hasImageServices ? imageServicesSuite() : nullptr;
    r.propertyProcs = hasProperty ? propertySuite() : nullptr;
    r.channelPortProcs = hasChannelPort ? channelPortSuite() : nullptr;
    r.sSPBasic = hasBasic ? basicSuite() : nullptr;

    r.parameters = reinterpret_cast<Handle>(std::uintptr_t(field<std::uint64_t>(m, 40)));
    const std::int32_t width = field<std::int32_t>(m, 48);
    const std::int32_t height = field<std::int32_t>(m, 52);
    r.planes = field<std::int16_t>(m, 56);
    const VRect filter = rect32(m, 60);
    r.background = {field<std::uint16_t>(m, 76), field<std::uint16_t>(m, 78), field<std::uint16_t>(m, 80)};
    r.foreground = {field<std::uint16_t>(m, 82), field<std::uint16_t>(m, 84), field<std::uint16_t>(m, 86)};
    const VRect in = rect32(m, 88);
    r.inLoPlane = field<std::int16_t>(m, 104);
    r.inHiPlane = field<std::int16_t>(m, 106);
    const VRect out = rect32(m, 108);
    r.outLoPlane = field<std::int16_t>(m, 124);
    r.outHiPlane = field<std::int16_t>(m, 126);
    r.isFloating = m.raw[128];
    r.haveMask = m.raw[129];
    r.autoMask = m.raw[130];
    const VRect mask = rect32(m, 132);
    std::memcpy(r.backColor, m.raw + 148, 4);
    std::memcpy(r.foreColor, m.raw + 152, 4);
    r.hostSig = field<std::uint32_t>(m, 156);
    r.imageMode = field<std::int16_t>(m, 160);
    r.imageHRes = field<std::int32_t>(m, 164);
    r.imageVRes = field<std::int32_t>(m, 168);
    const std::int32_t floatH = field<std::int32_t>(m, 172);
    const std::int32_t floatV = field<std::int32_t>(m, 176);
    const std::int32_t wholeW = field<std::int32_t>(m, 180);
    const std::int32_t wholeH = field<std::int32_t>(m, 184);
    std::memcpy(&r.monitor, m.raw + 188, sizeof r.monitor);
    r.wantLayout = field<std::int16_t>(m, 230);
    r.filterCase = field<std::int16_t>(m, 232);
    r.dummyPlaneValue = field<std::int16_t>(m, 234);
    r.wantsAbsolute = m.raw[237];
    r.inputPadding = field<std::int16_t>(m, 240);
    r.outputPadding = field<std::int16_t>(m, 242);
    r.maskPadding = field<std::int16_t>(m, 244);
    r.inputRate = field<std::int32_t>(m, 248);
    r.maskRate = field<std::int32_t>(m, 252);
    std::int16_t* planeCounts[] = {
        &r.inLayerPlanes,         &r.inTransparencyMask,    &r.inLayerMasks,        &r.inInvertedLayerMasks,
        &r.inNonLayerPlanes,      &r.outLayerPlanes,        &r.outTransparencyMask, &r.outLayerMasks,
        &r.outInvertedLayerMasks, &r.outNonLayerPlanes,     &r.absLayerPlanes,      &r.absTransparencyMask,
        &r.absLayerMasks,         &r.absInvertedLayerMasks, &r.absNonLayerPlanes,   &r.inPreDummyPlanes,
        &r.inPostDummyPlanes,     &r.outPreDummyPlanes,     &r.outPostDummyPlanes};
    for (std::size_t i = 0; i < std::size(planeCounts); ++i)
        *planeCounts[i] = field<std::int16_t>(m, 256 + 2 * i);
    r.plugInRef = reinterpret_cast<void*>(std::uintptr_t(field<std::uint64_t>(m, 568)));
    r.depth = field<std::int32_t>(m, 576);
    r.iCCprofileData = reinterpret_cast<Handle>(std::uintptr_t(field<std::uint64_t>(m, 584)));
    r.iCCprofileSize = field<std::int32_t>(m, 592);
    r.canUseICCProfiles = std::int32_t(std::int8_t(m.raw[596]));

    if (width > BigDocumentLimit || height > BigDocumentLimit || wholeW > BigDocumentLimit ||
        wholeH > BigDocumentLimit) {
        BigDocumentStruct& b = s.bigDocument;
        b.imageSize32 = {height, width};
        b.filterRect32 = filter;
        b.inRect32 = in;
        b.outRect32 = out;
        // The change record reads the mask from here; without it a big
        // document's mask rectangle would go back as zero.
        b.maskRect32 = mask;
        b.floatCoord32 = {floatV, floatH};
        b.wholeSize32 = {wholeH, wholeW};
        r.bigDocumentData = &b;
    } else {
        r.imageSize = {std::int16_t(height), std::int16_t(width)};
        r.filterRect = rect16(filter);
        r.inRect = rect16(in);
        r.outRect = rect16(out);
        r.floatCoord = {std::int16_t(floatV), std::int16_t(floatH)};
        r.wholeSize = {std::int16_t(wholeH), std::int16_t(wholeW)};
    }
    r.maskRect = rect16(mask);

    if (hasDescriptor) {
        PIDescriptorParameters& d = s.descriptorParameters;
        d.descriptorParametersVersion = field<std::int16_t>(m, 296);
        d.playInfo = field<std::int16_t>(m, 298);
        d.recordInfo = field<std::int16_t>(m, 300);
        s.masterDescriptor = field<std::uint64_t>(m, 304);
        d.descriptor = s.masterDescriptor ? reinterpret_cast<PIDescriptorHandle>(SPD_ReadedList) : nullptr;
        d.readDescriptorProcs = readDescriptorSuite();
        d.writeDescriptorProcs = writeDescriptorSuite();
        r.descriptorParameters = &d;
    }

    RPC::rpc_log("Veltrin::Glue::initFilterRecord():\n  descriptor parameters : %d\n  advance state         : %d\n"
                 "  channel port procs    : %d\n  color services        : %d\n  handle procs          : %d\n"
                 "  image services        : %d\n  property procs        : %d\n  resource procs        : %d\n"
                 "  SPBasic suite         : %d\n\n  parameters : %p\n  image size : %d x %d\n  planes     : %d\n",
                 hasDescriptor, hasAdvance, hasChannelPort, hasColor, hasHandle, hasImageServices, hasProperty,
                 hasResource, hasBasic, static_cast<void*>(r.parameters), width, height, r.planes);
    if (r.descriptorParameters)
        RPC::rpc_log("glue descriptorParameters descriptor = %p playInfo = %d recordInfo = %d\n",
                     static_cast<void*>(r.descriptorParameters->descriptor), r.descriptorParameters->playInfo,
                     r.descriptorParameters->recordInfo);
}

void initAboutRecord(AboutRecord& record)
{
    std::memset(&record, 0, sizeof record);
    record.platformData = &local().platform;
    record.sSPBasic = basicSuite();
}

VRect filterRect32()
{
    const FilterRecord& r = local().record;
    return r.bigDocumentData ? r.bigDocumentData->filterRect32 : widen(r.filterRect);
}
VRect inRect32()
{
    const FilterRecord& r = local().record;
    return r.bigDocumentData ? r.bigDocumentData->inRect32 : widen(r.inRect);
}
VRect outRect32()
{
    const FilterRecord& r = local().record;
    return r.bigDocumentData ? r.bigDocumentData->outRect32 : widen(r.outRect);
}
VRect maskRect32()
{
    const FilterRecord& r = local().record;
    return r.bigDocumentData ? r.bigDocumentData->maskRect32 : widen(r.maskRect);
}
VPoint imageSize32()
{
    const FilterRecord& r = local().record;
    return r.bigDocumentData ? r.bigDocumentData->imageSize32 : VPoint{r.imageSize.v, r.imageSize.h};
}

void emptyAskedRects(FilterRecord& r)
{
    r.inRect = r.outRect = r.maskRect = Rect{0, 0, 0, 0};
    if (BigDocumentStruct* big = r.bigDocumentData)
        big->inRect32 = big->outRect32 = big->maskRect32 = VRect{0, 0, 0, 0};
}

void collectFRChanges(RPC::ChangeRecordMsg& c)
{
    const FilterRecord& r = local().record;
    c = RPC::ChangeRecordMsg{};
    c.set<std::int64_t>(8, local().data);
    c.set<std::int16_t>(16, local().result);
    c.set<std::uint64_t>(24, std::uint64_t(reinterpret_cast<std::uintptr_t>(r.parameters)));
    putRect(c, 32, inRect32());
    c.set<std::int16_t>(48, r.inLoPlane);
    c.set<std::int16_t>(50, r.inHiPlane);
    putRect(c, 52, outRect32());
    c.set<std::int16_t>(68, r.outLoPlane);
    c.set<std::int16_t>(70, r.outHiPlane);
    c.raw[72] = r.autoMask;
    putRect(c, 76, maskRect32());
    c.set<std::int16_t>(92, r.wantLayout);
    c.set<std::int16_t>(94, r.dummyPlaneValue);
    c.raw[96] = r.wantsAbsolute;
    c.set<std::int16_t>(98, r.inputPadding);
    c.set<std::int16_t>(100, r.outputPadding);
    c.set<std::int16_t>(102, r.maskPadding);
    c.set<std::int32_t>(104, r.inputRate);
    c.set<std::int32_t>(108, r.maskRate);
    c.set<std::int16_t>(112, r.inPreDummyPlanes);
    c.set<std::int16_t>(114, r.inPostDummyPlanes);
    c.set<std::int16_t>(116, r.outPreDummyPlanes);
    c.set<std::int16_t>(118, r.outPostDummyPlanes);
    if (const PIDescriptorParameters* d = r.descriptorParameters) {
        c.set<std::int16_t>(120, d->descriptorParametersVersion);
        c.set<std::int16_t>(122, d->playInfo);
        c.set<std::int16_t>(124, d->recordInfo);
        c.set<std::uint64_t>(128, local().masterDescriptor);
        RPC::rpc_log("glue FR changes descriptor = %p playInfo = %d recordInfo = %d\n",
                     static_cast<void*>(d->descriptor), d->playInfo, d->recordInfo);
    }
    if (r.errorString)
        RPC::copy_counted_string(c.raw + 136, *r.errorString);
}

} // namespace Veltrin::Glue
