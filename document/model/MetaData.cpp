/*
 * Looks up, creates and removes sections and values in the metadata tree. Paths are trimmed and
 * split by SplitPath, then followed one level at a time through findChild; MetaData handles the
 * root itself and passes other paths to the root section. Lookups leave the tree shared, while
 * path-based changes detach the sections they walk through, so a snapshot sharing the tree keeps
 * its own. SetValue and RemoveValue do not detach their section, so the caller must hold a private
 * one first.
 */
#include "document/model/MetaData.h"

#include "document/base/DocLog.h"
#include "document/model/NullRef.h"

#include <cctype>

namespace Veltrin::Document {

namespace {

// isspace takes no negative values except EOF, so bytes above 127 are passed as unsigned.
bool isPathTrim(char c) { return c == '/' || std::isspace(static_cast<unsigned char>(c)); }

QByteArray normalizedPath(const QByteArray& path)
{
    int b = 0, e = path.size();
    while (b < e && isPathTrim(path[b]))
        ++b;
    while (e > b && isPathTrim(path[e - 1]))
        --e;
    return path.mid(b, e - b);
}

bool sameName(const QByteArray& a, const QByteArray& b) { return qstricmp(a.constData(), b.constData()) == 0; }

// The components of a path below a section; false (logged when the path is
// invalid) when there is nothing to follow.
bool sectionComponents(const QByteArray& path, std::vector<QByteArray>& parts)
{
    if (!MetaDataSection::SplitPath(path, parts)) {
        qCCritical(docLoggingCategory()).noquote() << "Invalid section path" << path;
        return false;
    }
    return !parts.empty();
}

} // namespace

// ---- MetaDataSection ----

MetaDataSection::MetaDataSection() { setObjectName(QStringLiteral("MetaDataSection")); }

MetaDataSection::MetaDataSection(const QByteArray& path) : MetaDataSection()
{
    path_ = path;
    // "/TMP/FILTER_Blur" gives the name "FILTER_Blur"; a path without a slash, such as the empty
    // root path, leaves the name empty.
    const int slash = path.lastIndexOf('/');
    if (slash >= 0)
        name_ = path.mid(slash + 1);
}

bool MetaDataSection::SplitPath(const QByteArray& path, std::vector<QByteArray>& components)
{
    components.clear();
    const QByteArray n = normalizedPath(path);
    if (n.size() > kMaxPathLength)
        return false;
    // An empty path is valid and has no components, which sectionComponents reports as nothing to
    // follow without logging.
    if (n.isEmpty())
        return true;
    for (const QByteArray& c : n.split('/')) {
        // A doubled slash inside, as in "a//b", is an error, and components then still holds "a".
        if (c.isEmpty())
            return false;
        components.push_back(c);
    }
    return true;
}

int MetaDataSection::findChild(const QByteArray& name) const
{
    for (std::size_t i = 0; i < sections_.size(); ++i)
        if (sections_[i] && sameName(sections_[i]->name_, name))
            return int(i);
    return -1;
}

const MetaDataSection::ptr_t& MetaDataSection::FindSection(const QByteArray& path) const
{
    std::vector<QByteArray> parts;
    if (!sectionComponents(path, parts))
        return NullRef<ptr_t>();
    const MetaDataSection* at = this;
    const ptr_t* slot = nullptr;
    for (const QByteArray& c : parts) {
        const int i = at->findChild(c);
        if (i < 0)
            return NullRef<ptr_t>();
        slot = &at->sections_[std::size_t(i)];
        at = slot->get();
    }
    return *slot;
}

MetaDataSection::ptr_t& MetaDataSection::FindSectionForChange(const QByteArray& path)
{
    std::vector<QByteArray> parts;
    if (!sectionComponents(path, parts))
        return NullRef<ptr_t>();
    MetaDataSection* at = this;
    ptr_t* slot = nullptr;
    for (const QByteArray& c : parts) {
        const int i = at->findChild(c);
        if (i >= 0) {
            slot = &at->sections_[std::size_t(i)];
            // The parent is already private, so detaching the slot changes this tree alone; the
            // walk then goes on in the private copy.
            slot->Detach();
        } else {
            // The path is built from the parent's, so under the root, whose path is empty, "STD"
            // becomes "/STD".
            at->sections_.emplace_back(new MetaDataSection(at->path_ + '/' + c));
            // Taken after the insertion, which can move the elements of sections_.
            slot = &at->sections_.back();
        }
        at = slot->get();
    }
    return *slot;
}

bool MetaDataSection::RemoveSection(const QByteArray& path)
{
    std::vector<QByteArray> parts;
    if (!sectionComponents(path, parts))
        return false;
    MetaDataSection* at = this;
    // Stops one level early: the last component is erased from its parent and needs no detaching.
    for (std::size_t k = 0; k + 1 < parts.size(); ++k) {
        const int i = at->findChild(parts[k]);
        if (i < 0)
            return false;
        ptr_t& slot = at->sections_[std::size_t(i)];
        slot.Detach();
        at = slot.get();
    }
    const int i = at->findChild(parts.back());
    if (i < 0)
        return false;
    at->sections_.erase(at->sections_.begin() + i);
    return true;
}

MetaDataSection::Entry* MetaDataSection::findEntry(const QByteArray& key)
{
    for (Entry& e : values_)
        if (sameName(e.key, key))
            return &e;
    return nullptr;
}

bool MetaDataSection::Contains(const QByteArray& key) const { return Find(key) != nullptr; }

QVariant* MetaDataSection::Find(const QByteArray& key)
{
    Entry* e = findEntry(key);
    return e ? &e->value : nullptr;
}

const QVariant* MetaDataSection::Find(const QByteArray& key) const
{
    return const_cast<MetaDataSection*>(this)->Find(key);
}

QVariant MetaDataSection::Value(const QByteArray& key) const
{
    const QVariant* v = Find(key);
    // An absent key and a stored invalid value look the same here; Contains tells them apart.
    return v ? *v : QVariant();
}

bool MetaDataSection::SetValue(const QByteArray& key, const QVariant& value)
{
    if (Entry* e = findEntry(key)) {
        // The key keeps its first spelling even if this one differs in case.
        e->value = value;
        e->auxValue = QVariant();
        return true;
    }
    values_.push_back({key, value, QVariant()});
    return false;
}

bool MetaDataSection::RemoveValue(const QByteArray& key)
{
    for (auto it = values_.begin(); it != values_.end(); ++it) {
        if (sameName(it->key, key)) {
            values_.erase(it);
            return true;
        }
    }
    return false;
}

// ---- MetaData ----

MetaData::MetaData() : root_(new MetaDataSection(QByteArray())) { setObjectName(QStringLiteral("MetaData")); }

const MetaDataSection::ptr_t& MetaData::Section(const QByteArray& path) const
{
    // FindSection gives the null reference for an empty path, so the root is answered here.
    if (normalizedPath(path).isEmpty())
        return root_;
    return root_->FindSection(path);
}

MetaDataSection::ptr_t& MetaData::SectionForChange(const QByteArray& path)
{
    // FindSectionForChange detaches only what lies below, so the root must be private first.
    root_.Detach();
    if (normalizedPath(path).isEmpty())
        return root_;
    return root_->FindSectionForChange(path);
}

bool MetaData::RemoveSection(const QByteArray& path)
{
    if (normalizedPath(path).isEmpty())
        return false;
    root_.Detach();
    return root_->RemoveSection(path);
}

} // namespace Veltrin::Document
