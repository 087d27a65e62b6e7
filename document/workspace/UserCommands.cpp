/*
 * Builds new documents and filters for a workspace and looks up smart object layers or readies
 * them for change. The CreateDocument overloads gather metadata and settings and end in
 * CreateDocumentWithSettings, which refills the list with one nameless document and returns the
 * layer it made. CreateFilter turns a class name into a filter object and hands it out only if
 * CanApply gives no reason against it. SmartObjectForChange detaches document and layer before
 * giving access, and SO_Flags walks the layer tree to tell which smart object commands fit the
 * selection.
 */
#include "document/workspace/UserCommands.h"

#include "datastorage/ConvertSamples.h"
#include "document/model/LayerGroup.h"
#include "document/model/LayerVisitor.h"
#include "document/model/NullRef.h"
#include "document/workspace/FilterRefusal.h"
#include "document/workspace/WorkSpace.h"
#include "kernel/Locations.h"
#include "kernel/ApplicationServices.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QMetaType>

namespace Veltrin::Document::UserCommands {

namespace {

QVariant setting(ISettings* store, const char* group, const char* key, const QVariant& fallback)
{
    if (!store)
        return fallback;
    return SettingsGroupRO(store, QString::fromLatin1(group)).value(QString::fromLatin1(key), fallback);
}

void writeStandardMetadata(MetaDataSection& std, const QDateTime& now, ISettings* settings)
{
    if (!std.Contains("Copyright")) {
        QString author = setting(settings, "UserInfo", "Author", QString()).toString();
        if (author.isEmpty())
            author = userFullName();
        std.SetValue("Author", author);
        const QString copyright = setting(settings, "UserInfo", "Copyright", QString()).toString();
        if (!copyright.isEmpty())
            std.SetValue("Copyright", copyright);
    }
    if (!std.Contains("CreationDate"))
        std.SetValue("CreationDate", now);
    if (!std.Contains("YResolution")) {
        const int dpi = setting(settings, "Units", "ScreenResolution", 72).toInt();
        std.SetValue("XResolution", dpi);
        std.SetValue("YResolution", dpi);
        std.SetValue("ResolutionUnit", 2);
    }
}

// An alpha channel of the plane's size and type at full opacity.
void addOpaqueAlpha(DataStorage::PixelPlane& plane)
{
    const DataStorage::ChannelType type = plane.channelType();
    plane.addChannel(DataStorage::kChAlpha, type);
    // One 8-bit sample of 255 is converted to the plane's own channel type, as fill expects a
    // sample in that type. Eight bytes hold a sample of up to 64 bits.
    uint8_t full[8] = {};
    const uint8_t opaque = 255;
    DataStorage::ConvertSamples(full, &opaque, type, DataStorage::kTypeU8, 1);
    plane.writableChannel(DataStorage::kChAlpha)->fill(plane.rect(), full);
}

// Counts the smart objects a walk meets, split into embedded and linked and by whether the id is
// selected. The document and the id list are held by reference and must outlive the visitor.
class FindSO : public LayerVisitor {
public:
    FindSO(const DocumentData& doc, const std::vector<uint32_t>& ids) : LayerVisitor(true, true), doc_(doc), ids_(ids)
    {}
    void VisitSmartObject(const SmartObjectLayer& layer) override
    {
        // Layers with this lock bit enter none of the counts.
        if (doc_.EffectiveLocks(layer.Id()) & 0x10)
            return;
        const bool active = std::find(ids_.begin(), ids_.end(), layer.Id()) != ids_.end();
        if (layer.IsEmbedded()) {
            ++embedded;
            embeddedActive += active;
        } else {
            ++linked;
            linkedActive += active;
        }
        if (!layer.Link().fileName.isEmpty()) {
            const int state = layer.LinkState();
            modified += state == SmartObjectLayer::LinkModified;
            missing += state == SmartObjectLayer::LinkMissing;
        }
    }
    int embedded = 0, embeddedActive = 0, linked = 0, linkedActive = 0, modified = 0, missing = 0;

private:
    const DocumentData& doc_;
    const std::vector<uint32_t>& ids_;
};

} // namespace

Layer* CreateDocumentWithSettings(DocumentList& list, int kind, RasterLayer::PlanePtr& plane, const QImage& image,
                                  MetaData::ptr_t metaData, ISettings* settings)
{
    const QDateTime now = QDateTime::currentDateTime();
    DocumentData::ptr_t doc(new DocumentData());
    list.documents.clear();
    list.current = -1;
    list.openAsSmartObject = false;

    if (!metaData)
        metaData = MetaData::ptr_t(new MetaData());
    // The caller may still share this metadata, so the defaults go into a private copy. The plane
    // is detached below for the same reason before it gains an alpha channel.
    metaData.Detach();
    writeStandardMetadata(*metaData->SectionForChange("/STD"), now, settings);
    doc->SetMetaData(metaData);

    if (!plane)
        plane = RasterLayer::PlanePtr(new DataStorage::PixelPlane());
    plane.Detach();
    // Runs before the document reads channels, type and size, so that they describe the finished
    // plane. A plane without channels gets no alpha.
    if ((kind == Layer::KindRaster || kind == Layer::KindSmartObject) && !plane->hasChannel(DataStorage::kChAlpha) &&
        plane->channelCount() > 0)
        addOpaqueAlpha(*plane);
    doc->SetWorkingChannels(plane->channelSet() & DocumentData::kWorkingChannelMask);
    doc->SetChannelType(plane->channelType());
    doc->SetProfile(CMM::ToProfile(plane->profile()));
    doc->SetSize(plane->size());
    // Being nameless, the document is opened by UndoRedoTree::InitFromDocuments without a
    // checkpoint entry of its own.
    list.documents.push_back({doc, QString()});

    Layer* made = nullptr;
    if (kind == Layer::KindSmartObject) {
        const MetaDataSection::ptr_t& hints = metaData->Section("/TMP/FileHints");
        const QString file = hints ? hints->Value("OriginalFilename").toString() : QString();
        // The two failures below return null with the document already in the list, without a
        // layer. Null is also the regular result for kinds other than raster and smart object.
        if (file.isEmpty()) {
            qDebug("CreateDocument: LinkFileName not defined");
            return nullptr;
        }
        const QFileInfo info(file);
        if (!info.exists()) {
            qDebug("CreateDocument: Linked fileName '%s' not exist", file.toUtf8().constData());
            return nullptr;
        }
        auto* so = new SmartObjectLayer();
        // baseName stops at the first dot: "scan.v2.tif" gives "scan".
        so->SetName(info.baseName());
        so->SetLink({file, info.size(), info.lastModified()});
        so->SetPixels(plane);
        so->SourceForChange() = plane;
        so->ContentForChange() = plane;
        made = so;
    } else if (kind == Layer::KindRaster) {
        auto* raster = new RasterLayer();
        raster->SetName(QCoreApplication::translate("Document", "Layer %1").arg(1));
        raster->PixelsForChange() = plane;
        made = raster;
    }
    if (made) {
        made->SetChannels(doc->WorkingChannels());
        made->SetCombiner(LayerCombiner::ptr_t(new LayerCombiner()));
        doc->AddLayer(Layer::ptr_t(made), 0, 0, 1);
    }
    if (!image.isNull()) {
        doc->SetThumbnail(0, 0, image, QString());
        if (made)
            doc->SetThumbnail(0, int(made->Id()), image, QString());
    }
    return made;
}

Layer* CreateDocument(DocumentList& list, int kind, RasterLayer::PlanePtr& plane, const QImage& image,
                      MetaData::ptr_t metaData)
{
    ApplicationServices* app = ApplicationServices::instance();
    // Without an application object the settings pointer is null and setting() gives its
    // fallbacks, such as 72 for the resolution.
    return CreateDocumentWithSettings(list, kind, plane, image, std::move(metaData),
                                      app ? &app->settingsStore() : nullptr);
}

Layer* CreateDocument(DocumentList& list, int kind, RasterLayer::PlanePtr& plane, const QImage& image, int resolution)
{
    MetaData::ptr_t metaData;
    // With zero or less, metaData stays null and the resolution comes from the settings.
    if (resolution > 0) {
        metaData = MetaData::ptr_t(new MetaData());
        MetaDataSection::ptr_t& std = metaData->SectionForChange("/STD");
        std->SetValue("XResolution", resolution);
        std->SetValue("YResolution", resolution);
        std->SetValue("ResolutionUnit", 2);
    }
    return CreateDocument(list, kind, plane, image, metaData);
}

WorkSpaceFilter::ptr_t CreateFilter(WorkSpace* ws, const QString& className, const SettingsGroupRO* settings,
                                    bool smartFilter, QString* error)
{
    const QByteArray name = className.toLocal8Bit();
    if (name.isEmpty())
        return {};
    const int type = QMetaType::type(name.constData());
    // Only classes derived from WorkSpaceFilter are made here.
    const QMetaObject* meta = type != QMetaType::UnknownType ? QMetaType::metaObjectForType(type) : nullptr;
    // QMetaType::create returns an untyped pointer, so the static_cast below could not notice a
    // wrong class. The superclass chain is checked before an object is made; an unregistered name
    // has no meta object and ends in the same null result.
    bool isFilter = false;
    for (const QMetaObject* m = meta; m; m = m->superClass())
        isFilter = isFilter || m == &WorkSpaceFilter::staticMetaObject;
    WorkSpaceFilter* made = isFilter ? static_cast<WorkSpaceFilter*>(QMetaType::create(type)) : nullptr;
    if (!made) {
        qDebug("CreateFilter, Error create effect: %s\n", name.constData());
        return {};
    }
    WorkSpaceFilter::ptr_t filter(made);
    filter->SetSmartFilter(smartFilter);

    QString refusal;
    Layer* rasterized = nullptr;
    // 0 stands for no candidate: the smart object handling applies only when exactly one layer is
    // active.
    const int active = ws && ws->Document() && ws->Active().ids.size() == 1 ? int(ws->Active().ids[0]) : 0;
    const Layer::ptr_t& so = active ? FindSmartObject(ws, active) : NullRef<Layer::ptr_t>();
    if (so && !filter->HasClassInfo("NoSmartFilter")) {
        if (!filter->IsSmartFilterCapable()) {
            refusal = QCoreApplication::translate("Document", "This filter does not work on the smart object.");
        } else {
            rasterized = so.get();
            // The flag and the property hold just while CanApply runs. They are set on the
            // document's own layer, not on a copy, so an early return added before the reset would
            // leave the layer marked as rasterized.
            static_cast<SmartObjectLayer*>(rasterized)->SetRasterized(true);
            filter->setProperty("SO2RasterId", so->Id());
        }
    }
    if (refusal.isEmpty())
        refusal = filter->CanApply(ws);
    if (rasterized) {
        static_cast<SmartObjectLayer*>(rasterized)->SetRasterized(false);
        filter->setProperty("SO2RasterId", QVariant());
    }
    if (!refusal.isEmpty()) {
        // With error given, the reason goes to the caller instead of ShowFilterRefusal. The
        // earlier returns for an empty or unusable class name leave *error untouched.
        if (error)
            *error = refusal;
        else
            ShowFilterRefusal(filter->FilterName(), refusal);
        return {};
    }
    if (settings) {
        const SettingsGroupRO group(*settings, filter->SettingsPath());
        filter->LoadSettings(group, filter->IsSmartFilterCapable() && smartFilter);
    }
    return filter;
}

const Layer::ptr_t& FindSmartObject(const DocumentData* document, int layerId)
{
    if (!document)
        return NullRef<Layer::ptr_t>();
    return document->FindLayerAs<SmartObjectLayer>(uint32_t(layerId));
}

const Layer::ptr_t& FindSmartObject(const WorkSpace* ws, int layerId)
{
    return FindSmartObject(ws ? ws->Document().get() : nullptr, layerId);
}

Layer::ptr_t& SmartObjectForChange(WorkSpace* ws, DocumentData::ptr_t& document, int layerId, int thumbnailFlags)
{
    // Taken before the Detach calls and afterwards only compared: if slot then holds another
    // object, the layer was copied, and RebindLayer is told so.
    const Layer* found = FindSmartObject(document.get(), layerId).get();
    if (!ws || !found)
        return NullRef<Layer::ptr_t>();
    // The document is detached before the layer; replacing the layer in a tree that is still
    // shared would change it for the other holders as well.
    document.Detach();
    Layer::ptr_t& slot = document->RootForChange().FindLayerForChange(uint32_t(layerId));
    slot.Detach();
    ws->RebindLayer(layerId, slot, slot.get() != found, document, thumbnailFlags);
    return slot;
}

uint32_t SO_Flags(const WorkSpace* ws, const ActiveLayers& active)
{
    if (!ws || !ws->Document())
        return 0;
    const DocumentData& doc = *ws->Document();
    // Normalizing a copy leaves the caller's selection as it was.
    ActiveLayers a = active;
    doc.NormalizeActiveLayers(a, 0, true);
    if (a.ids.empty())
        return 0;
    uint32_t flags = 0;
    // Editing contents and relinking need a single layer. One unlocked embedded smart object gets
    // SOEditContents and SORelink here, and the walk below adds SOEmbedToLinked and
    // SOConvertToLayers.
    if (a.ids.size() == 1) {
        const Layer* layer = FindSmartObject(&doc, int(a.ids[0])).get();
        if (layer && layer->KindId() == Layer::KindSmartObject && !(doc.EffectiveLocks(layer->Id()) & 0x10))
            flags |= SOEditContents | SORelink;
    }
    FindSO walk(doc, a.ids);
    if (doc.Root())
        doc.Root()->Accept(walk);
    if (walk.embeddedActive)
        flags |= SOEmbedToLinked | SOConvertToLayers;
    if (walk.linkedActive != 0 && walk.linkedActive != walk.missing)
        flags |= SOLinkedToEmbed | SOConvertToLayers;
    return flags;
}

} // namespace Veltrin::Document::UserCommands
