/*
 * Shows one level of an image pyramid as a grid of square textures and can spread their uploads
 * over several frames. Prepare finds or makes the cache entry, shared by grids through one global
 * list, that supplies texels; Update then places the cells through SetView, uploads stale ones and
 * returns how many remain. DrawCells paints uploaded cells and marks them, and AddUndrawn collects
 * the boxes left unmarked. SourceChanged and Invalidate make cells stale again. Stale cells are
 * tracked by kUploaded, dirtyCount_ and uploadOrder_, whose entries point into nodes_ and so must
 * be rebuilt whenever nodes_ is replaced.
 */
#include "gpu/TextureGrid.h"

#include "datastorage/DataPyramid.h"
#include "gpu/DisplayConversion.h"
#include "gpu/DrawDevice.h"
#include "gpu/ScreenGeometry.h"
#include "gpu/Texture.h"
#include "kernel/PixelFill.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <mutex>

namespace Veltrin::GPU {

using DataStorage::ChannelSet;
using DataStorage::DataPyramid;

namespace {

using CacheEntry = cTextureGrid::sCacheEntry;

// Every live entry, in creation order; the list holds one reference each.
struct EntryList {
    // Held by Prepare and ReleaseEntry while they search or change the list.
    std::mutex mutex;
    std::vector<CacheEntry*> entries;
    ~EntryList()
    {
        for (CacheEntry* e : entries)
            e->release();
    }
};

EntryList& entryList()
{
    static EntryList list;
    return list;
}

// The colour model class of a set: 1 Gray, 2 RGB, 3 CMYK, 4 Lab, 5 Indexed, else 0.
int modelClass(ChannelSet set)
{
    // Bits outside the colour mask are ignored. Gray and Indexed must match exactly, while any
    // non-empty subset of the RGB, CMYK or Lab channels counts as that model, so a view of the red
    // channel alone is still class 2. An empty set gives 0.
    const ChannelSet c = set & DataStorage::kSetColor;
    if (c == DataStorage::kSetGray)
        return 1;
    if (c && !(c & ~DataStorage::kSetRGB))
        return 2;
    if (c && !(c & ~DataStorage::kSetCMYK))
        return 3;
    if (c && !(c & ~DataStorage::kSetLab))
        return 4;
    if (c == DataStorage::kSetIndexed)
        return 5;
    return 0;
}


bool hasGLName(const cTextureGrid::sNodeInfo& n) { return n.texture && n.texture->GLName() != 0; }

// Processor time of the calling thread: uploads are budgeted against the GUI
// thread's own work, not against job threads computing at the same time.
int64_t threadCpuMicros()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return int64_t(ts.tv_sec) * 1000000 + ts.tv_nsec / 1000;
}

} // namespace

cTextureGrid::cTextureGrid() = default;

cTextureGrid::~cTextureGrid()
{
    // The entry and the textures are separate holdings: the grid has one counted reference to the
    // entry but owns each node's texture outright through a plain pointer, so every path that
    // drops a node must delete its texture or hand it on.
    ReleaseEntry();
    uploadOrder_.clear();
    for (sNodeInfo& n : nodes_)
        delete n.texture;
}

// A clock set in clock_ replaces the thread's processor time; its ticks are compared with
// kFrameTicks, so both need the same unit.
int64_t cTextureGrid::Now() const { return clock_ ? clock_() : threadCpuMicros(); }

// Cells per Update, held within 5 to 500: a rate of 3 gives 5 and 700 gives 500. The lower bound
// keeps uploads advancing even when a single cell takes longer than a frame.
int cTextureGrid::LimitQuota(int64_t rate) { return int(std::clamp<int64_t>(rate < 6 ? 5 : rate, 5, 500)); }

// Gives up this grid's reference and, when no other grid uses the entry, the list's as well. The
// list's reference goes first, so the grid's own release at the end is the last one and entry_
// stays valid until then.
void cTextureGrid::ReleaseEntry()
{
    if (!entry_)
        return;
    {
        EntryList& list = entryList();
        std::lock_guard<std::mutex> lock(list.mutex);
        // Only the list and this grid hold it: it leaves the list.
        if (entry_->refCount() == 2) {
            auto it = std::find(list.entries.begin(), list.entries.end(), entry_);
            if (it != list.entries.end()) {
                list.entries.erase(it);
                entry_->release();
            }
        }
    }
    entry_->release();
    entry_ = nullptr;
}

// Does its search only after entryCheck_ was set, for example by Invalidate; otherwise it just
// reports whether the entry can deliver texels. Update needs an entry, so this has to run before
// it.
bool cTextureGrid::Prepare(DataPyramid* source, int channels, const CMM::cProfile::ptr_t* monitorProfile)
{
    if (entryCheck_ && source) {
        entryCheck_ = false;
        const ChannelSet pyramidColour =
            source->levelCount() ? source->level(0).channelSet(DataPyramid::kIdMask) & DataStorage::kSetColor : 0;
        const ChannelSet shown = ChannelSet(channels);
        // If the shown channels belong to the pyramid's colour model, just those are taken: red
        // alone from an RGB pyramid gives red. If the models differ, such as Gray asked of an RGB
        // pyramid, all colour channels of the pyramid are taken. The non-colour bits of the
        // request are kept in both cases.
        const ChannelSet wanted =
            modelClass(pyramidColour) == modelClass(shown) ? shown & DataStorage::kSetColor : pyramidColour;
        const int wantedChannels = int(wanted | (shown & ~DataStorage::kSetColor));
        EntryList& list = entryList();
        CacheEntry* found = nullptr;
        {
            std::lock_guard<std::mutex> lock(list.mutex);
            // Entries are shared only for equal channel sets: a grid showing
            // one channel never sees another grid's channel.
            for (CacheEntry* e : list.entries)
                if (e->source == source && e->channels == wantedChannels) {
                    found = e;
                    break;
                }
        }
        if (!found) {
            ReleaseEntry();
            auto* e = new CacheEntry(source, wantedChannels, monitorProfile);
            // Two references from the start are what ReleaseEntry relies on when it reads a count
            // of 2 as "no other grid".
            e->addRef(); // the list
            e->addRef(); // this grid
            {
                std::lock_guard<std::mutex> lock(list.mutex);
                list.entries.push_back(e);
            }
            entry_ = e;
        } else {
            if (found != entry_) {
                found->addRef();
                ReleaseEntry();
                entry_ = found;
            }
            // Transaction 0 asks for nothing. An entry that already carries this grid's
            // transaction is left as it is, so grids sharing it need not set it up again for the
            // same change.
            if ((transaction_ != 0 && transaction_ != entry_->entryTransaction) || entry_->channels != wantedChannels)
                entry_->Setup(transaction_, wantedChannels, monitorProfile);
        }
    }
    return entry_ && entry_->source && entry_->source->levelCount() > 0 && entry_->textureFormat != TF_None;
}

bool cTextureGrid::HasSource() const { return entry_ && entry_->source; }

int cTextureGrid::TextureFormat() const { return entry_ ? entry_->textureFormat : TF_None; }

bool cTextureGrid::IsProfileIndependent() const
{
    return entry_ && entry_->source && entry_->source->levelCount() > 0 && entry_->textureFormat != TF_None &&
           entry_->sourceCode == 0 && entry_->displayCode == 0;
}

bool cTextureGrid::HasTextures() const
{
    return std::any_of(nodes_.begin(), nodes_.end(), [](const sNodeInfo& n) { return hasGLName(n); });
}

// Frees the GL names but keeps the nodes and their texture objects, so the grid's layout survives
// and the next Update can fill the cells again.
void cTextureGrid::ReleaseTextures()
{
    for (sNodeInfo& n : nodes_) {
        if (n.texture)
            n.texture->ReleaseGL();
        n.flags = 0;
    }
    uploadOrder_.clear();
    dirtyCount_ = int(nodes_.size());
}

void cTextureGrid::Invalidate(int transaction)
{
    entryCheck_ = true;
    transaction_ = transaction;
    // With the order empty, an Update whose SetView does not rebuild it takes all stale cells in
    // one pass, whatever the quota. Texture contents stay in place, but DrawCells skips them
    // because kUploaded is gone.
    uploadOrder_.clear();
    for (sNodeInfo& n : nodes_)
        n.flags = 0;
    dirtyCount_ = int(nodes_.size());
}

// Makes stale just the cells touched by the source's pending rectangles, so a small edit costs few
// uploads. Without a usable entry it leaves the work to the next Prepare.
void cTextureGrid::SourceChanged(int transaction)
{
    if (!entry_ || !entry_->source || entry_->textureFormat == TF_None) {
        entryCheck_ = true;
        transaction_ = transaction;
        return;
    }
    // When a check is already due, Prepare passes the transaction on; otherwise the entry has to
    // learn of it here.
    if (entryCheck_)
        transaction_ = transaction;
    else
        entry_->SetTransaction(transaction);
    // No view has been set yet, so there are no cells to mark, and a negative level could not be
    // used as a shift below.
    if (level_ < 0 || nodes_.empty())
        return;
    // Pyramid pixels per texel of the shown level. Edges round outwards so that partly covered
    // texels count: at level 2, f is 4 and pixels 10 to 21 become texels 2 to 6. Floor on doubles
    // also rounds negative coordinates down, where integer division would round them towards zero.
    const int f = 1 << level_;
    for (const IRect& r : entry_->source->pending().rects()) {
        const int l = int(std::floor(double(r.left) / f)), t = int(std::floor(double(r.top) / f));
        const int rr = int(std::ceil(double(r.right) / f)), b = int(std::ceil(double(r.bottom) / f));
        IRect cells{int(std::floor(double(l) / kCell)), int(std::floor(double(t) / kCell)),
                    int(std::ceil(double(rr) / kCell)), int(std::ceil(double(b) / kCell))};
        // A rectangle without extent that lies on a cell border would give no cells; it is widened
        // to one. The intersection afterwards keeps the index into nodes_ within the grid.
        cells.right = std::max(cells.right, cells.left + 1);
        cells.bottom = std::max(cells.bottom, cells.top + 1);
        cells = cells.intersected(cellRange_);
        for (int y = cells.top; y < cells.bottom; ++y)
            for (int x = cells.left; x < cells.right; ++x) {
                sNodeInfo& n = nodes_[std::size_t((y - cellRange_.top) * columns_ + (x - cellRange_.left))];
                // Cells that are already stale are not counted again, so overlapping rectangles
                // raise dirtyCount_ once per cell.
                if (n.flags & kUploaded) {
                    n.flags = 0;
                    ++dirtyCount_;
                }
            }
    }
}

// The cell's area in texels of the level, cut at the level's edge. Border cells come out smaller
// than kCell, and cells wholly outside come out empty.
IRect cTextureGrid::CellTexels(int column, int row) const
{
    const int x = (cellRange_.left + column) * kCell, y = (cellRange_.top + row) * kCell;
    return IRect{x, y, x + kCell, y + kCell}.intersected(levelRect_);
}

// Recomputes sizes, screen corners and boxes from cellRange_, levelRect_ and transform_, which
// must be stored first. Uploads stay valid because the texels do not depend on the transform; only
// kDrawn is cleared, since the cells now lie elsewhere on screen.
void cTextureGrid::UpdateGeometry()
{
    for (int row = 0; row < rows_; ++row)
        for (int column = 0; column < columns_; ++column) {
            sNodeInfo& n = nodes_[std::size_t(row * columns_ + column)];
            n.flags &= ~kDrawn;
            const IRect a = CellTexels(column, row);
            if (a.isEmpty()) {
                // Cells outside the level get an empty box, so AddUndrawn never reports them as
                // missing.
                n.size = {};
                for (FPoint& c : n.corners)
                    c = {};
                n.box = {};
                continue;
            }
            n.size = {a.width(), a.height()};
            const DPoint p[4] = {{double(a.left), double(a.top)},
                                 {double(a.right), double(a.top)},
                                 {double(a.right), double(a.bottom)},
                                 {double(a.left), double(a.bottom)}};
            for (int i = 0; i < 4; ++i)
                n.corners[i] = ScreenPoint(transform_.Map(p[i]));
            n.box = PixelBox(n.corners, 4);
        }
}

// Sorts the stale cells by squared distance from a start cell, so that a limited quota serves the
// nearest first. From row 2, column 2, the cell at row 0, column 3 has distance 4 + 1 = 5. Ties go
// by top, then left.
void cTextureGrid::BuildUploadOrder(int startRow, int startColumn)
{
    uploadOrder_.clear();
    // No order is needed while no quota has been measured or when all stale cells fit into one
    // Update; the empty list makes Update take them in a single pass. dirtyCount_ must therefore
    // be current before this call.
    if (quota_ < 0 || quota_ >= dirtyCount_)
        return;
    for (int row = 0; row < rows_; ++row)
        for (int column = 0; column < columns_; ++column) {
            sNodeInfo& n = nodes_[std::size_t(row * columns_ + column)];
            const IRect a = CellTexels(column, row);
            if ((n.flags & kUploaded) || a.isEmpty())
                continue;
            const int dr = row - startRow, dc = column - startColumn;
            uploadOrder_.push_back({dr * dr + dc * dc, a, &n});
        }
    std::stable_sort(uploadOrder_.begin(), uploadOrder_.end(), [](const sUploadEntry& a, const sUploadEntry& b) {
        if (a.distance != b.distance)
            return a.distance < b.distance;
        if (a.texels.top != b.texels.top)
            return a.texels.top < b.texels.top;
        return a.texels.left < b.texels.left;
    });
}

// Moves the grid to a new view while keeping as many uploads as possible. With the same cells,
// level and filters only the geometry changes; on a scroll, cells in both ranges keep their
// texels; on a level change or a jump, only the texture objects survive.
void cTextureGrid::SetView(const IRect& cellRange, const IRect& levelRect, int level, const double scale[2],
                           const DAffineTransform& transform, int minFilter, int magFilter)
{
    // The level's box on screen, for the unchanged test.
    DRect mapped;
    MapRectBounds(transform, levelRect, mapped);
    const IRect bounds = PixelBoundsOf(mapped);
    const bool sameScale = scale_[0] == scale[0] && scale_[1] == scale[1];

    if (!nodes_.empty() && cellRange == cellRange_ && level == level_ && minFilter == minFilter_ &&
        magFilter == magFilter_) {
        if (levelRect == levelRect_ && sameScale && bounds == bounds_ && transform == transform_)
            return;
        levelRect_ = levelRect, scale_[0] = scale[0], scale_[1] = scale[1], bounds_ = bounds;
        transform_ = transform;
        UpdateGeometry();
        return;
    }
    // Leaves out cellRange_, level_ and columns_, because the code below still needs the old
    // values to find nodes in the old grid.
    const auto store = [&] {
        levelRect_ = levelRect, scale_[0] = scale[0], scale_[1] = scale[1], bounds_ = bounds;
        transform_ = transform;
        minFilter_ = minFilter, magFilter_ = magFilter;
    };
    const int newColumns = cellRange.width(), newRows = cellRange.height();
    if (nodes_.empty()) {
        store();
        cellRange_ = cellRange, level_ = level, columns_ = newColumns, rows_ = newRows;
        nodes_.assign(std::size_t(newColumns * newRows), sNodeInfo{});
        for (sNodeInfo& n : nodes_) {
            n.texture = new cTexture;
            n.texture->SetMinFilter(minFilter);
            n.texture->SetMagFilter(magFilter);
        }
        UpdateGeometry();
        dirtyCount_ = int(nodes_.size());
        BuildUploadOrderFromMiddle();
        return;
    }
    // Filters are recorded on the textures and need no new texels, so a change of filter alone
    // ends here without making a cell stale.
    if (minFilter != minFilter_ || magFilter != magFilter_) {
        for (sNodeInfo& n : nodes_) {
            n.texture->SetMinFilter(minFilter);
            n.texture->SetMagFilter(magFilter);
        }
        minFilter_ = minFilter, magFilter_ = magFilter;
        if (cellRange == cellRange_ && level == level_) {
            store();
            UpdateGeometry();
            return;
        }
    }
    std::vector<sNodeInfo> fresh(std::size_t(newColumns * newRows));
    const IRect old = cellRange_;
    if (level == level_ && cellRange.overlaps(old)) {
        // Scrolling: overlapping cells move keeping their upload; cells that
        // left lend their GL textures to the cells that entered.
        int dirty = int(fresh.size());
        // Limits how many GL textures are carried over. Moved cells use up slots first and leaving
        // cells may lend only what remains: with 20 cells before and after and 16 of them moved, 4
        // slots are left for spares. Once moved cells fill all the slots, leaving textures are
        // deleted.
        int spareSlots = std::min({int(fresh.size()), int(nodes_.size()), 256});
        std::vector<bool> moved(nodes_.size(), false);
        for (int y = cellRange.top; y < cellRange.bottom; ++y)
            for (int x = cellRange.left; x < cellRange.right; ++x) {
                if (!old.contains(x, y))
                    continue;
                const std::size_t from = std::size_t((y - old.top) * columns_ + (x - old.left));
                sNodeInfo& n = fresh[std::size_t((y - cellRange.top) * newColumns + (x - cellRange.left))];
                n = nodes_[from];
                // The cell covers the same texels as before, so its upload holds; kDrawn belongs
                // to the old position.
                n.flags &= kUploaded;
                moved[from] = true;
                if (hasGLName(n) && spareSlots > 0)
                    --spareSlots;
                if (n.flags & kUploaded)
                    --dirty;
            }
        std::vector<cTexture*> spares;
        for (std::size_t i = 0; i < nodes_.size(); ++i) {
            // The texture pointer of a moved cell now belongs to its node in fresh, so it must be
            // neither lent nor deleted here.
            if (moved[i])
                continue;
            cTexture* t = nodes_[i].texture;
            if (t && t->GLName() != 0 && spareSlots > 0) {
                spares.push_back(t);
                --spareSlots;
            } else {
                delete t;
            }
        }
        // Entering cells have flags 0, so a borrowed texture's old picture is not drawn before new
        // texels are uploaded.
        for (sNodeInfo& n : fresh) {
            if (n.texture)
                continue;
            if (!spares.empty()) {
                n.texture = spares.back();
                spares.pop_back();
            } else {
                n.texture = new cTexture;
            }
            n.texture->SetMinFilter(minFilter);
            n.texture->SetMagFilter(magFilter);
        }
        for (cTexture* t : spares)
            delete t;
        // Starts at the edge where cells came into view: if top goes from 2 to 3 in a grid of 5
        // rows, the new row is at the bottom and the start row is 4. Without movement along an
        // axis, its middle is used.
        const int startRow = cellRange.top > old.top ? newRows - 1 : (cellRange.top < old.top ? 0 : newRows / 2);
        const int startColumn =
            cellRange.left > old.left ? newColumns - 1 : (cellRange.left < old.left ? 0 : newColumns / 2);
        nodes_.swap(fresh);
        store();
        cellRange_ = cellRange, level_ = level, columns_ = newColumns, rows_ = newRows;
        dirtyCount_ = dirty;
        UpdateGeometry();
        BuildUploadOrder(startRow, startColumn);
        return;
    }
    // Another level or no overlap: texture objects are reused in order.
    const std::size_t keep = std::min(fresh.size(), nodes_.size());
    for (std::size_t i = 0; i < keep; ++i) {
        fresh[i].texture = nodes_[i].texture;
        fresh[i].flags = 0;
    }
    // At most one of these two loops runs: the first deletes textures left over when the grid
    // shrinks, the second makes the missing ones when it grows.
    for (std::size_t i = keep; i < nodes_.size(); ++i)
        delete nodes_[i].texture;
    for (std::size_t i = keep; i < fresh.size(); ++i)
        fresh[i].texture = new cTexture;
    for (sNodeInfo& n : fresh) {
        n.texture->SetMinFilter(minFilter);
        n.texture->SetMagFilter(magFilter);
    }
    nodes_.swap(fresh);
    store();
    cellRange_ = cellRange, level_ = level, columns_ = newColumns, rows_ = newRows;
    dirtyCount_ = int(nodes_.size());
    UpdateGeometry();
    BuildUploadOrderFromMiddle();
}

// Returns the number of cells still stale, so a result above 0 tells the caller to call again. It
// is also 0 without a source or for a level outside the pyramid, where nothing is uploaded.
int cTextureGrid::Update(const IRect& cellRange, int level, const double scale[2], const DAffineTransform& transform,
                         int minFilter, int magFilter, bool monotoneMode)
{
    if (!entry_ || !entry_->source || level < 0 || level >= entry_->source->levelCount())
        return 0;
    const ISize ls = entry_->source->level(level).size();
    SetView(cellRange, IRect{0, 0, ls.width, ls.height}, level, scale, transform, minFilter, magFilter);
    if (dirtyCount_ == 0)
        return 0;
    // The clock starts after SetView, so the quota reflects the work of preparing and uploading
    // cells, not of placing them.
    const int64_t t0 = Now();
    if (!uploadOrder_.empty() && quota_ >= 0) {
        const int n = std::min(quota_, int(uploadOrder_.size()));
        std::vector<IRect> cells;
        for (int i = 0; i < n; ++i)
            cells.push_back(uploadOrder_[std::size_t(i)].texels);
        entry_->PrepareTexels(level_, cells);
        int done = 0;
        for (int i = 0; i < n; ++i) {
            sUploadEntry& e = uploadOrder_[std::size_t(i)];
            if (UploadCell(*e.node, e.texels, minFilter, magFilter, monotoneMode))
                ++done;
        }
        const int64_t elapsed = Now() - t0;
        // Only a full batch is used to measure the rate. With a quota of 40, a batch lasting 1.25
        // frames gives r = 32 and the quota drops halfway to 36; one lasting half a frame raises
        // it to 80 at once. A rate below half the quota leaves it unchanged.
        if (n == quota_ && elapsed > 0) {
            const int r = LimitQuota(int64_t(n) * kFrameTicks / elapsed);
            if (r < quota_ && r >= quota_ / 2)
                quota_ = (r + quota_) / 2;
            else if (r > quota_)
                quota_ = r;
        }
        // A failed upload stays stale and is tried again after the order is rebuilt.
        std::vector<sUploadEntry> failed;
        for (int i = 0; i < n; ++i)
            if (!(uploadOrder_[std::size_t(i)].node->flags & kUploaded))
                failed.push_back(uploadOrder_[std::size_t(i)]);
        uploadOrder_.erase(uploadOrder_.begin(), uploadOrder_.begin() + n);
        dirtyCount_ -= done;
        uploadedCells_ += done;
        if (!failed.empty() && uploadOrder_.empty())
            uploadOrder_ = failed;
        // Cells made stale after the order was built are not in it. With a quota of 20, 10 entries
        // left and 35 stale cells, the order is rebuilt, because running it empty would send all
        // the others through the single pass below at once.
        if (quota_ >= int(uploadOrder_.size()) && dirtyCount_ > quota_ * 3 / 2)
            BuildUploadOrderFromMiddle();
        return dirtyCount_;
    }
    // Reached without an order: every stale cell is prepared in one batch and then uploaded, with
    // no limit on their number.
    std::vector<IRect> cells;
    for (int row = 0; row < rows_; ++row)
        for (int column = 0; column < columns_; ++column)
            if (!(nodes_[std::size_t(row * columns_ + column)].flags & kUploaded))
                cells.push_back(CellTexels(column, row));
    entry_->PrepareTexels(level_, cells);
    int left = 0;
    for (int row = 0; row < rows_; ++row)
        for (int column = 0; column < columns_; ++column) {
            sNodeInfo& n = nodes_[std::size_t(row * columns_ + column)];
            const IRect a = CellTexels(column, row);
            if ((n.flags & kUploaded) || a.isEmpty())
                continue;
            if (!UploadCell(n, a, minFilter, magFilter, monotoneMode))
                ++left;
            else
                ++uploadedCells_;
        }
    const int64_t elapsed = Now() - t0;
    // The first pass that takes longer than a frame sets the quota and so turns on the spreading
    // of later uploads. Until then quota_ stays negative.
    if (quota_ < 0 && elapsed > kFrameTicks)
        quota_ = LimitQuota(int64_t(dirtyCount_) * kFrameTicks / elapsed);
    // dirtyCount_ may have included cells outside the level, which are never uploaded. Counting
    // only failed uploads here lets it reach 0, after which Update returns early.
    dirtyCount_ = left;
    return left;
}

// Fills one cell's texture through a lock. False means the lock failed and the cell stays stale;
// if the entry has no texels to give, the cell becomes a placeholder yet counts as uploaded, so it
// is not tried again until something makes it stale.
bool cTextureGrid::UploadCell(sNodeInfo& node, const IRect& texels, int minFilter, int magFilter, bool monotoneMode)
{
    int format = entry_->textureFormat;
    if (format == TF_None)
        format = TF_Luminance8;
    cTexture* t = node.texture;
    sTextureLock lock;
    bool locked;
    // A texture with a GL name, the right format and state 0 is rewritten in place. Others,
    // including placeholders with their negative state, go through Setup first.
    if (t->GLName() != 0 && t->Format() == format && t->State() == 0) {
        locked = t->LockRect(&lock, nullptr, monotoneMode ? MonotoneTest : MonotoneNone);
    } else {
        t->Setup(kCell, kCell, format, 1, false, minFilter, magFilter);
        locked = t->Lock(&lock, monotoneMode ? MonotoneTest : MonotoneNone);
    }
    if (!locked)
        return false;
    const IRect level{texels.left, texels.top, texels.right, texels.bottom};
    bool opaque = false;
    if (!entry_->FillTexels(level_, level, lock.data, lock.pitch, &opaque)) {
        lock.monotoneMode = MonotonePlaceholder;
    } else if (monotoneMode) {
        // Outside the cell's texels: the first pixel, so edge cells can still be one colour.
        const int bpp = TextureBytesPerPixel(format);
        // The first fill covers the strip to the right in the h rows that hold texels, the second
        // the full width of the rows below, so together they reach every pixel outside the texels.
        const int w = texels.width(), h = texels.height();
        if (w < kCell)
            fillPixelRect(lock.data + w * bpp, lock.data, bpp, kCell - w, h, lock.pitch);
        if (h < kCell)
            fillPixelRect(lock.data + std::ptrdiff_t(h) * lock.pitch, lock.data, bpp, kCell, kCell - h, lock.pitch);
    }
    // Texels written with alpha 255 go up as they are, where they fill the
    // cell (the first pixel repeated counts) and the texture expects it.
    lock.opaque = opaque && (monotoneMode || (texels.width() == kCell && texels.height() == kCell));
    t->Unlock(&lock);
    node.flags = kUploaded;
    return true;
}

// Draws the uploaded cells that touch the region and marks them kDrawn for AddUndrawn. Stale cells
// are skipped, not drawn with old content. The marks stay until the cell's geometry is recomputed
// or it is uploaded or made stale again.
void cTextureGrid::DrawCells(DrawDevice& device, const ImageEffect& effect, const IRegion& region)
{
    if (!device.BeginImageEffect(effect))
        return;
    // The pattern is anchored at the grid's first corner, so it does not swim between cells.
    const FPoint origin = nodes_.empty() ? FPoint{} : nodes_.front().corners[0];
    for (sNodeInfo& n : nodes_) {
        if (!(n.flags & kUploaded) || !n.texture || n.texture->GLName() == 0)
            continue;
        if (!region.intersects(n.box))
            continue;
        n.flags |= kDrawn;
        device.QuadImageEffect(n.corners, origin, n.size, n.texture);
    }
    device.EndImageEffect();
}

// Adds the clipped boxes of cells without kDrawn, so it gives a meaningful answer only after
// DrawCells. That includes uploaded cells which DrawCells passed over because they lay outside its
// region.
void cTextureGrid::AddUndrawn(IRegion* region, const IRect& clip) const
{
    if (!region)
        return;
    for (const sNodeInfo& n : nodes_) {
        if (n.flags & kDrawn)
            continue;
        const IRect b = n.box.intersected(clip);
        if (!b.isEmpty())
            region->add(b);
    }
}

} // namespace Veltrin::GPU
