/*
 * Turns channel ids and sets into settings text, maps sort positions to ids, and registers two
 * types with Qt's meta-object system. Set text is built from the single-id names, so both share
 * one table.
 */
#include "datastorage/ChannelTypes.h"

#include "datastorage/Geometry.h"

namespace Veltrin::DataStorage {

QString channelIdName(ChannelId id)
{
    static const char* const names[] = {
        "(None)",      "Gray",        "Red",         "Green",       "Blue",        "Cyan",        "Magenta",
        "Yellow",      "Black",       "L",           "A",           "B",           "Indexed",     "Alpha",
        "Mask",        "Selection",   "Extra",       "VMask",       "(UserType0)", "(UserType1)", "(UserType2)",
        "(UserType3)", "(UserType4)", "(UserType5)", "(UserType6)", "(UserType7)"};
    // The table has 26 entries, ids 0 to 25; this check keeps every other id from indexing outside
    // it.
    if (id < 0 || id > 25)
        return QStringLiteral("(wrong channel id)");
    return QString::fromLatin1(names[id]);
}

ChannelId channelIdByOrder(unsigned position)
{
    // Ids 1 to 12 each appear once, so position 0 gives 12 (Indexed) and position 12 gives -1.
    static const ChannelId order[12] = {12, 5, 1, 8, 6, 2, 7, 9, 11, 10, 4, 3};
    return position < 12 ? order[position] : -1;
}

QString channelSetText(ChannelSet set)
{
    QString text;
    bool first = true;
    // Names come out in ascending bit order; bits 26 to 31 have no name and read "(wrong channel
    // id)".
    for (int bit = 0; bit < 32; ++bit) {
        if (!(set & channelBit(bit)))
            continue;
        if (first)
            text = channelIdName(bit);
        else
            text += QStringLiteral("|%1").arg(channelIdName(bit));
        first = false;
    }
    return text;
}

void registerChannelMetaTypes()
{
    // The static initialiser runs once, so repeated calls register nothing again.
    static const bool done = [] {
        qRegisterMetaType<ChannelSet>("Veltrin::DataStorage::ChannelSet");
        qRegisterMetaType<Veltrin::IPoint>("Veltrin::IPoint");
        return true;
    }();
    (void)done;
}

namespace {
// Registered at load time so queued signals can carry these types from the start.
const int registered = (registerChannelMetaTypes(), 0);
} // namespace

} // namespace Veltrin::DataStorage
