#pragma once
// The document's metadata: a tree of sections addressed by slash-separated,
// case-insensitive paths ("/STD", "/TMP/FILTER_Blur", "/VELTRIN") holding
// named QVariant values. Sections are document objects: shared between
// snapshots and detached level by level before a change.
#include "document/base/Scriptable.h"

#include <QByteArray>
#include <QVariant>

#include <vector>

namespace Veltrin::Document {

// Base of the reference-counted payloads that filters keep in metadata
// values; copies of a value share it until one detaches it.
class VariantDataHolder : public RefCounted<MultiThreadedLocks>, public Tagged {
public:
    using ptr_t = SharedPtr<VariantDataHolder, CloneViaVirtualClone<VariantDataHolder>>;

    VariantDataHolder() = default;
    VariantDataHolder(const VariantDataHolder&) : RefCounted<MultiThreadedLocks>(), Tagged() {}
    VariantDataHolder& operator=(const VariantDataHolder&) = delete;
    ~VariantDataHolder() override = default;

    // A heap copy of the concrete record.
    virtual VariantDataHolder* Clone() const { return new VariantDataHolder(*this); }
};

class MetaDataSection : public Scriptable {
    Q_OBJECT
public:
    using ptr_t = ScriptablePtr<MetaDataSection>;

    struct Entry {
        QByteArray key;
        QVariant value;
        QVariant auxValue; // invalid when created and after every SetValue
    };

    MetaDataSection();
    explicit MetaDataSection(const QByteArray& path);
    // Copies path, name and entries; shares the subsections.
    MetaDataSection(const MetaDataSection& other) = default;
    Scriptable* Clone() const override { return new MetaDataSection(*this); }

    const QByteArray& Path() const { return path_; }
    const QByteArray& Name() const { return name_; }
    const std::vector<Entry>& Values() const { return values_; }
    const std::vector<ptr_t>& Sections() const { return sections_; }

    // The section at the path below this one, or the null reference.
    const ptr_t& FindSection(const QByteArray& path) const;
    // The same, detaching each section on the way and creating missing ones.
    ptr_t& FindSectionForChange(const QByteArray& path);
    // Removes the section at the path with everything below it.
    bool RemoveSection(const QByteArray& path);

    bool Contains(const QByteArray& key) const;
    // The entry's value for reading or, on a private section, for change.
    QVariant* Find(const QByteArray& key);
    const QVariant* Find(const QByteArray& key) const;
    // A copy of the value, or an invalid QVariant.
    QVariant Value(const QByteArray& key) const;
    // Replaces an existing value (true) or appends a new entry (false).
    bool SetValue(const QByteArray& key, const QVariant& value);
    bool RemoveValue(const QByteArray& key);

    // The components of a path (leading and trailing white space and '/'
    // dropped); false for an empty component or a path over kMaxPathLength.
    static bool SplitPath(const QByteArray& path, std::vector<QByteArray>& components);
    static constexpr int kMaxPathLength = 4095;

private:
    Entry* findEntry(const QByteArray& key);
    int findChild(const QByteArray& name) const;

    QByteArray path_;
    QByteArray name_;
    std::vector<Entry> values_;
    std::vector<ptr_t> sections_;
};

class MetaData : public Scriptable {
    Q_OBJECT
public:
    using ptr_t = ScriptablePtr<MetaData>;

    MetaData();
    // Shares the root section.
    MetaData(const MetaData& other) = default;
    Scriptable* Clone() const override { return new MetaData(*this); }

    const MetaDataSection::ptr_t& Root() const { return root_; }
    // A path of only white space and '/' is the root.
    const MetaDataSection::ptr_t& Section(const QByteArray& path) const;
    MetaDataSection::ptr_t& SectionForChange(const QByteArray& path);
    // The root cannot be removed.
    bool RemoveSection(const QByteArray& path);

private:
    MetaDataSection::ptr_t root_;
};

} // namespace Veltrin::Document

Q_DECLARE_METATYPE(Veltrin::Document::VariantDataHolder::ptr_t)
