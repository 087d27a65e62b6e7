/*
 * Declares the records and procedure tables that the host side and the filter share in memory, so
 * member order, width and padding are the contract. FilterRecord is the hub: it carries the
 * geometry, the pixel pointers and their strides, and points to the callback tables.
 * glueProcessSelector() passes it through an EntryPoint, while glueProcessAbout() passes the
 * smaller AboutRecord. Inserting, reordering or resizing a member can move those after it, and the
 * two sides would then read different bytes.
 */
#pragma once
// The host filter interface as the filter code sees it: the filter record,
// its suites and the About record, laid out as the host plug-in interface
// defines them (64-bit, natural alignment).
#include <cstdint>

namespace Veltrin::Glue {

using OSErr = std::int16_t;
// Host result code of a failing parameter or host callback.
constexpr OSErr paramErr = -50;
using OSType = std::uint32_t;
using Fixed = std::int32_t;
using Boolean = unsigned char;
using Ptr = char*;
using Handle = char**;
using BufferID = struct OpaqueBufferID*;
using PIDescriptorHandle = Handle;

// The vertical coordinate comes first: Point{10, 20} is row 10, column 20.
struct Point {
    std::int16_t v, h;
};
// Sixteen-bit edges end at 32767; larger coordinates need the VRect members of BigDocumentStruct.
// The width is right - left, so left 10 and right 110 span 100 columns.
struct Rect {
    std::int16_t top, left, bottom, right;
};
struct VPoint {
    std::int32_t v, h;
};
// Same edge order as Rect but 16 bytes instead of 8, so convert member by member and never by a
// cast.
struct VRect {
    std::int32_t top, left, bottom, right;
};
struct RGBColor {
    std::uint16_t red, green, blue;
};
using FilterColor = unsigned char[4];
using Str255 = unsigned char[256];

// Ten 32-bit values without padding, 40 bytes embedded by value in FilterRecord.
struct PlugInMonitor {
    Fixed gamma, redX, redY, greenX, greenY, blueX, blueY, whiteX, whiteY, ambient;
};

using TestAbortProc = Boolean (*)();
using ProgressProc = void (*)(std::int32_t done, std::int32_t total);
using HostProc = void (*)(std::int16_t selector, std::intptr_t* data);
using ProcessEventProc = void (*)(void* event);
using DisplayPixelsProc = OSErr (*)(const void* source, const VRect* srcRect, std::int32_t dstRow,
                                    std::int32_t dstCol, void* platformContext);
using AdvanceStateProc = OSErr (*)();
using ColorServicesProc = OSErr (*)(struct ColorServicesInfo* info);
using GetPropertyProc = OSErr (*)(OSType signature, OSType key, std::int32_t index, std::intptr_t* simpleProperty,
                                  Handle* complexProperty);
using SetPropertyProc = OSErr (*)(OSType signature, OSType key, std::int32_t index, std::intptr_t simpleProperty,
                                  Handle complexProperty);

// The two 16-bit members take 4 bytes and pointers need 8-byte alignment, so allocateProc sits at
// offset 8 and the table is 72 bytes long.
struct BufferProcs {
    std::int16_t bufferProcsVersion;
    std::int16_t numBufferProcs;
    // The ID comes back through the pointer, and the OSErr tells whether it may be used. lockProc
    // then turns the ID into an address.
    OSErr (*allocateProc)(std::int32_t size, BufferID* bufferID);
    Ptr (*lockProc)(BufferID bufferID, Boolean moveHigh);
    void (*unlockProc)(BufferID bufferID);
    void (*freeProc)(BufferID bufferID);
    std::int32_t (*spaceProc)();
    void (*reserveProc)(std::int32_t size);
    // The 64-bit calls stand at the end, which leaves the offsets of the slots before them
    // unchanged. A 32-bit size cannot ask for more than 2147483647 bytes.
    OSErr (*allocateProc64)(std::int64_t size, BufferID* bufferID);
    std::int64_t (*spaceProc64)();
};

struct HandleProcs {
    std::int16_t handleProcsVersion;
    std::int16_t numHandleProcs;
    Handle (*newProc)(std::int32_t size);
    void (*disposeProc)(Handle h);
    std::int32_t (*getSizeProc)(Handle h);
    OSErr (*setSizeProc)(Handle h, std::int32_t newSize);
    // A Handle is a pointer to a pointer, so its block may move while it is unlocked. Do not use
    // an address from lockProc after unlockProc.
    Ptr (*lockProc)(Handle h, Boolean moveHigh);
    void (*unlockProc)(Handle h);
    void (*recoverSpaceProc)(std::int32_t size);
    void (*disposeRegularHandleProc)(Handle h);
};

struct ResourceProcs {
    std::int16_t resourceProcsVersion;
    std::int16_t numResourceProcs;
    std::int16_t (*countProc)(OSType type);
    Handle (*getProc)(OSType type, std::int16_t index);
    void (*deleteProc)(OSType type, std::int16_t index);
    OSErr (*addProc)(OSType type, Handle data);
};

struct PropertyProcs {
    std::int16_t propertyProcsVersion;
    std::int16_t numPropertyProcs;
    GetPropertyProc getPropertyProc;
    SetPropertyProc setPropertyProc;
};

// Six interpolation procedures and three channel-port procedures; only their
// slots matter to the bridge, which never offers them for real.
struct ImageServicesProcs {
    // Two 16-bit members, 4 bytes of padding and six pointers make 56 bytes; changing the array
    // length would change that size.
    std::int16_t imageServicesProcsVersion;
    std::int16_t numImageServicesProcs;
    void* procs[6];
};
struct ChannelPortProcs {
    std::int16_t channelPortProcsVersion;
    std::int16_t numChannelPortProcs;
    void* procs[3];
};

using SPErr = std::int32_t;
// Unlike the tables above, this one has no version and count members: AcquireSuite is at offset 0.
struct SPBasicSuite {
    // A suite acquired here is given back through ReleaseSuite with the same name and version.
    SPErr (*AcquireSuite)(const char* name, std::int32_t version, const void** suite);
    SPErr (*ReleaseSuite)(const char* name, std::int32_t version);
    Boolean (*IsEqual)(const char* token1, const char* token2);
    SPErr (*AllocateBlock)(std::size_t size, void** block);
    SPErr (*FreeBlock)(void* block);
    SPErr (*ReallocateBlock)(void* block, std::size_t newSize, void** newblock);
    SPErr (*Undefined)();
};

using PIReadDescriptor = struct OpaqueReadDescriptor*;
using PIWriteDescriptor = struct OpaqueWriteDescriptor*;
using DescriptorKeyID = std::uint32_t;
using DescType = std::uint32_t;
using DescEnum = std::uint32_t;
using DescUnitType = std::uint32_t;
using real64 = double;
using UnsupportedDescriptorProc = OSErr (*)();

// Eighteen slots follow the 8 bytes of header and padding, 152 bytes in total. A slot typed
// UnsupportedDescriptorProc declares no arguments but still holds its place: without
// getUnitFloatProc, getBooleanProc would move from offset 56 to 48.
struct ReadDescriptorProcs {
    std::int16_t readDescriptorProcsVersion;
    std::int16_t numReadDescriptorProcs;
    PIReadDescriptor (*openReadDescriptorProc)(PIDescriptorHandle, DescriptorKeyID*);
    OSErr (*closeReadDescriptorProc)(PIReadDescriptor);
    Boolean (*getKeyProc)(PIReadDescriptor, DescriptorKeyID* key, DescType* type, std::int32_t* flags);
    OSErr (*getIntegerProc)(PIReadDescriptor, std::int32_t*);
    OSErr (*getFloatProc)(PIReadDescriptor, real64*);
    UnsupportedDescriptorProc getUnitFloatProc;
    OSErr (*getBooleanProc)(PIReadDescriptor, Boolean*);
    OSErr (*getTextProc)(PIReadDescriptor, Handle*);
    UnsupportedDescriptorProc getAliasProc;
    OSErr (*getEnumeratedProc)(PIReadDescriptor, DescEnum*);
    UnsupportedDescriptorProc getClassProc;
    UnsupportedDescriptorProc getSimpleReferenceProc;
    UnsupportedDescriptorProc getObjectProc;
    UnsupportedDescriptorProc getCountProc;
    OSErr (*getStringProc)(PIReadDescriptor, Str255*);
    // The bounds are passed by value here, while getPinnedFloatProc takes pointers to them.
    OSErr (*getPinnedIntegerProc)(PIReadDescriptor, std::int32_t min, std::int32_t max, std::int32_t*);
    OSErr (*getPinnedFloatProc)(PIReadDescriptor, const real64* min, const real64* max, real64*);
    UnsupportedDescriptorProc getPinnedUnitFloatProc;
};

struct WriteDescriptorProcs {
    std::int16_t writeDescriptorProcsVersion;
    std::int16_t numWriteDescriptorProcs;
    PIWriteDescriptor (*openWriteDescriptorProc)();
    // Closing ends the write and hands the finished descriptor back through the second argument.
    OSErr (*closeWriteDescriptorProc)(PIWriteDescriptor, PIDescriptorHandle*);
    OSErr (*putIntegerProc)(PIWriteDescriptor, DescriptorKeyID, std::int32_t);
    // Takes the value by address, unlike putIntegerProc.
    OSErr (*putFloatProc)(PIWriteDescriptor, DescriptorKeyID, const real64*);
    UnsupportedDescriptorProc putUnitFloatProc;
    OSErr (*putBooleanProc)(PIWriteDescriptor, DescriptorKeyID, Boolean);
    OSErr (*putTextProc)(PIWriteDescriptor, DescriptorKeyID, Handle);
    UnsupportedDescriptorProc putAliasProc;
    OSErr (*putEnumeratedProc)(PIWriteDescriptor, DescriptorKeyID, DescType, DescEnum);
    UnsupportedDescriptorProc putClassProc;
    UnsupportedDescriptorProc putSimpleReferenceProc;
    UnsupportedDescriptorProc putObjectProc;
    UnsupportedDescriptorProc putCountProc;
    OSErr (*putStringProc)(PIWriteDescriptor, DescriptorKeyID, const unsigned char*);
    UnsupportedDescriptorProc putScopedClassProc;
    UnsupportedDescriptorProc putScopedObjectProc;
};

// Three 16-bit members and 2 bytes of padding put descriptor at offset 8, and the write table
// comes before the read table. playInfo and recordInfo are 16 bits wide here but 32 bits in
// PIActionParameters, so the two structs are not interchangeable.
struct PIDescriptorParameters {
    std::int16_t descriptorParametersVersion;
    std::int16_t playInfo;
    std::int16_t recordInfo;
    PIDescriptorHandle descriptor;
    WriteDescriptorProcs* writeDescriptorProcs;
    ReadDescriptorProcs* readDescriptorProcs;
};

// Holds 32-bit counterparts of FilterRecord coordinates: a width of 40000 fits here but not in a
// 16-bit member. It is built from 4-byte values alone, so it takes 92 bytes without padding.
struct BigDocumentStruct {
    std::int32_t PluginUsing32BitCoordinates;
    VPoint imageSize32;
    VRect filterRect32;
    VRect inRect32;
    VRect outRect32;
    VRect maskRect32;
    VPoint floatCoord32;
    VPoint wholeSize32;
};

struct PlatformData {
    std::intptr_t hwnd;
};

struct ColorServicesInfo {
    std::int32_t infoSize;
    std::int16_t selector;
    std::int16_t sourceSpace;
    std::int16_t resultSpace;
    Boolean resultGamutInfoValid;
    Boolean resultInGamut;
    void* reservedSourceSpaceInfo;
    void* reservedResultSpaceInfo;
    std::int16_t colorComponents[4];
    void* reserved;
    // The three members share the same 8 bytes at offset 48, so a reader must use the one that
    // selector calls for.
    union {
        unsigned char* pickerPrompt;
        Point* globalSamplePoint;
        std::int32_t namedColorID;
    } selectorParameter;
};

// Natural alignment decides the offsets: serialNumber fills 4 bytes, 4 bytes of padding follow,
// and abortProc starts at 8. The whole record takes 1096 bytes.
struct FilterRecord {
    std::int32_t serialNumber;
    TestAbortProc abortProc;
    ProgressProc progressProc;
    Handle parameters;
    Point imageSize;
    std::int16_t planes;
    Rect filterRect;
    RGBColor background;
    RGBColor foreground;
    std::int32_t maxSpace;
    std::int32_t bufferSpace;
    Rect inRect;
    // Both plane bounds are inclusive: 0 to 2 means three planes.
    std::int16_t inLoPlane;
    std::int16_t inHiPlane;
    Rect outRect;
    std::int16_t outLoPlane;
    std::int16_t outHiPlane;
    void* inData;
    // The distance in bytes from one row to the next. It may exceed the bytes a row of inRect
    // needs, so step by it and not by the width.
    std::int32_t inRowBytes;
    void* outData;
    std::int32_t outRowBytes;
    Boolean isFloating;
    Boolean haveMask;
    Boolean autoMask;
    Rect maskRect;
    void* maskData;
    std::int32_t maskRowBytes;
    FilterColor backColor;
    FilterColor foreColor;
    OSType hostSig;
    HostProc hostProc;
    std::int16_t imageMode;
    // Fixed keeps 16 fraction bits, so 72 pixels per inch is stored as 72 * 65536 = 4718592.
    Fixed imageHRes;
    Fixed imageVRes;
    Point floatCoord;
    Point wholeSize;
    PlugInMonitor monitor;
    void* platformData;
    BufferProcs* bufferProcs;
    ResourceProcs* resourceProcs;
    ProcessEventProc processEvent;
    DisplayPixelsProc displayPixels;
    HandleProcs* handleProcs;
    Boolean supportsDummyChannels;
    Boolean supportsAlternateLayouts;
    std::int16_t wantLayout;
    std::int16_t filterCase;
    std::int16_t dummyPlaneValue;
    void* premiereHook;
    AdvanceStateProc advanceState;
    Boolean supportsAbsolute;
    Boolean wantsAbsolute;
    // Has the same type as PropertyProcs::getPropertyProc but its own slot, which must stay to
    // keep the later offsets.
    GetPropertyProc getPropertyObsolete;
    Boolean cannotUndo;
    Boolean supportsPadding;
    std::int16_t inputPadding;
    std::int16_t outputPadding;
    std::int16_t maskPadding;
    char samplingSupport;
    char reservedByte;
    Fixed inputRate;
    Fixed maskRate;
    ColorServicesProc colorServices;
    std::int16_t inLayerPlanes;
    std::int16_t inTransparencyMask;
    std::int16_t inLayerMasks;
    std::int16_t inInvertedLayerMasks;
    std::int16_t inNonLayerPlanes;
    std::int16_t outLayerPlanes;
    std::int16_t outTransparencyMask;
    std::int16_t outLayerMasks;
    std::int16_t outInvertedLayerMasks;
    std::int16_t outNonLayerPlanes;
    std::int16_t absLayerPlanes;
    std::int16_t absTransparencyMask;
    std::int16_t absLayerMasks;
    std::int16_t absInvertedLayerMasks;
    std::int16_t absNonLayerPlanes;
    std::int16_t inPreDummyPlanes;
    std::int16_t inPostDummyPlanes;
    std::int16_t outPreDummyPlanes;
    std::int16_t outPostDummyPlanes;
    // Byte steps between neighbouring columns and planes. With steps of 3 and 1, column 2 of the
    // second plane lies 2 * 3 + 1 = 7 bytes into its row.
    std::int32_t inColumnBytes;
    std::int32_t inPlaneBytes;
    std::int32_t outColumnBytes;
    std::int32_t outPlaneBytes;
    ImageServicesProcs* imageServicesProcs;
    PropertyProcs* propertyProcs;
    std::int16_t inTileHeight;
    std::int16_t inTileWidth;
    Point inTileOrigin;
    std::int16_t absTileHeight;
    std::int16_t absTileWidth;
    Point absTileOrigin;
    std::int16_t outTileHeight;
    std::int16_t outTileWidth;
    Point outTileOrigin;
    std::int16_t maskTileHeight;
    std::int16_t maskTileWidth;
    Point maskTileOrigin;
    PIDescriptorParameters* descriptorParameters;
    // Points to a Pascal string: the first byte is the length, which leaves room for 255
    // characters.
    Str255* errorString;
    ChannelPortProcs* channelPortProcs;
    void* documentInfo;
    SPBasicSuite* sSPBasic;
    void* plugInRef;
    std::int32_t depth;
    // embeddedProfile() takes a null handle, or a size of zero or less, as no profile. It reads no
    // further than the smaller of iCCprofileSize and the locked size.
    Handle iCCprofileData;
    std::int32_t iCCprofileSize;
    std::int32_t canUseICCProfiles;
    std::int32_t hasImageScrap;
    BigDocumentStruct* bigDocumentData;
    void* input3DScene;
    void* output3DScene;
    Boolean createNewLayer;
    Handle iCCWorkingProfileData;
    std::int32_t iCCWorkingProfileSize;
    // Starts at offset 580 and ends at 1092; 4 bytes of tail padding then round the record up to a
    // multiple of 8.
    char reserved[512];
};

// Three pointers and the reserved bytes make 272 bytes. glueProcessAbout() runs initAboutRecord()
// first and then sets plugInRef from the message.
struct AboutRecord {
    void* platformData;
    SPBasicSuite* sSPBasic;
    void* plugInRef;
    char reserved[248];
};

// The host filter entry: selector, parameter block, data word, result.
using EntryPoint = void (*)(std::int16_t selector, void* parameterBlock, std::intptr_t* data, std::int16_t* result);

// Selector numbers of the filter entry.
enum FilterSelector : std::int16_t {
    // With this selector the parameter block is an AboutRecord; the selectors 1 to 5 come with the
    // FilterRecord.
    filterSelectorAbout = 0,
    filterSelectorParameters = 1,
    filterSelectorPrepare = 2,
    // After Start the output is saved and a written parameter tree is sent; after Continue the
    // output is saved but no tree is sent.
    filterSelectorStart = 3,
    // The one selector for which glueProcessSelector() loads rectangle data before the filter
    // runs.
    filterSelectorContinue = 4,
    filterSelectorFinish = 5,
};

} // namespace Veltrin::Glue
