#pragma once
// Commands that build things for a workspace by description: a document from
// a pixel plane, a filter from its class name, and the lookups and flags of
// smart objects that their panel and the smart-filter cache use.
#include "document/model/SmartObjectLayer.h"
#include "document/workspace/UndoRedo.h"
#include "document/workspace/WorkSpaceFilter.h"

#include <QImage>

namespace Veltrin {
class ISettings;
}

namespace Veltrin::Document {

class WorkSpace;

namespace UserCommands {

// Bits of SO_Flags.
enum SOFlagBits : uint32_t {
    SOEditContents = 0x08,
    SORelink = 0x10,
    SOEmbedToLinked = 0x40,
    SOLinkedToEmbed = 0x80,
    SOConvertToLayers = 0x200,
};

// Empties the list and fills it with one new document made from the plane:
// standard "/STD" metadata (author, copyright, creation date, resolution
// from the settings), an opaque alpha channel for kinds 1 and 8 when the
// plane has none, and one raster layer (kind 1) or one smart object linked
// to the metadata's "/TMP/FileHints" "OriginalFilename" (kind 8). Returns the
// layer; null for other kinds and for a smart object without an existing
// file. A shared plane is replaced by a copy sharing its channels.
Layer* CreateDocument(DocumentList& list, int kind, RasterLayer::PlanePtr& plane, const QImage& image,
                      MetaData::ptr_t metaData);
// The same with metadata holding the resolution when it is above 0.
Layer* CreateDocument(DocumentList& list, int kind, RasterLayer::PlanePtr& plane, const QImage& image,
                      int resolution);
// The same reading "UserInfo" and "Units" from the given store (null: the
// defaults) instead of the application's settings.
Layer* CreateDocumentWithSettings(DocumentList& list, int kind, RasterLayer::PlanePtr& plane, const QImage& image,
                                  MetaData::ptr_t metaData, ISettings* settings);

// Makes the filter of the class (registered as a meta-type under its class
// name), checks that it may run on ws (also on a single active smart
// object) and loads its settings from the filter's settings path under
// settings. A refused filter is deleted; its reason goes to error, or to the
// program's critical message box when error is null (FilterRefusal.h).
WorkSpaceFilter::ptr_t CreateFilter(WorkSpace* ws, const QString& className, const SettingsGroupRO* settings,
                                    bool smartFilter, QString* error);

// The layer's slot when it is a smart object, else the null reference.
const Layer::ptr_t& FindSmartObject(const DocumentData* document, int layerId);
const Layer::ptr_t& FindSmartObject(const WorkSpace* ws, int layerId);
// Detaches the document, the groups on the way and the smart object, and
// rebinds its render node; the null reference (nothing changed) when the id
// is not a smart object.
Layer::ptr_t& SmartObjectForChange(WorkSpace* ws, DocumentData::ptr_t& document, int layerId, int thumbnailFlags);
// What the smart-object panel may offer for the active layers.
uint32_t SO_Flags(const WorkSpace* ws, const ActiveLayers& active);

// Removes every stored guide as one history step "Clear Guidelines" (the
// window's guide list reloads); nothing without stored guides or while a
// transaction is open.
void ClearGuidelines(WorkSpace* ws);
// The lock flag of the window's guide list (view state, not a step);
// nothing without a window.
void LockGuidelines(WorkSpace* ws, bool locked);

} // namespace UserCommands

} // namespace Veltrin::Document
