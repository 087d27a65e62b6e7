#pragma once
// A settings store kept in memory and persisted as an XML document in a file
// or in a caller's byte buffer (preset collections, profile lists, smart
// filter parameters).
#include "kernel/Settings.h"

#include <QByteArray>

class QIODevice;

namespace Veltrin {

// The key segment that marks an empty group.
extern const QLatin1String nilGroupMarker;

// The calling thread's last reader or writer error; empty after a good parse.
QString& settingsLastError();

class SettingsXML : public SettingsMap {
public:
    SettingsXML(const QString& path, bool load);
    SettingsXML(QByteArray* buffer, bool load);
    ~SettingsXML() override;
    SettingsXML(const SettingsXML&) = delete;
    SettingsXML& operator=(const SettingsXML&) = delete;

    // Writes the document when the store was modified. The old file or buffer
    // is replaced only by a completely written document; on failure the status
    // becomes 1 and the store stays modified.
    void sync() override;
    int status() const override { return m_status; }

    // Parses a document into the map; false (with settingsLastError set) on error.
    bool parse(QIODevice& device);
    // Writes the map as a document; false when the device refused a write.
    bool write(QIODevice& device) const;

private:
    void load();
    QString sourceName() const;

    int m_status = 0;
    QString m_path;
    QByteArray* m_buffer = nullptr;
};

} // namespace Veltrin
