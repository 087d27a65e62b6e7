#pragma once
// A build that enciphers its models writes the key and IV to a file; the
// network tests and the quality benchmark hand the same pair to the runtime
// through the settings.
#include <QSettings>
#include <QString>

#include <fstream>
#include <string>

inline void storeModelKeyFrom(const std::string& keyFile)
{
    if (keyFile.empty())
        return;
    std::ifstream in(keyFile);
    std::string key, iv;
    std::getline(in, key);
    std::getline(in, iv);
    QSettings settings;
    settings.setValue("NN/ModelKey", QString::fromStdString(key).trimmed());
    settings.setValue("NN/ModelIV", QString::fromStdString(iv).trimmed());
    settings.sync();
}
