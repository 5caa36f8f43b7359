/*
 * Packs the pictures used by a rig's skins into one texture and records where each one lies. Names
 * are gathered without repeats, their files are loaded, places are assigned in rows, and the
 * pixels are copied in. The regions written to the rig data are what Rig::BuildMesh later finds by
 * picture name. The texture also gets a callback that can rebuild the same pixels from the files.
 */
#include "engine/rig/RigAtlas.h"

#include "engine/core/Log.h"
#include "engine/render/Texture.h"
#include "engine/rig/RigData.h"

#include <algorithm>

namespace brindle {

namespace {

constexpr int kPadding = 2;        // transparent texels between pictures, so filtering never bleeds
constexpr int kMaxWidth = 2048;

// The pictures copied to their places in an atlas of the given size.
std::vector<uint8_t> Pack(const std::vector<TexturePtr>& pictures, const std::vector<Rect>& placed, int width, int height) {
    // Starts fully transparent at four bytes per texel, so the gaps stay clear. Each picture must
    // have the size of its placed rectangle, since rows are copied without clipping.
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 0);
    for (size_t i = 0; i < pictures.size(); ++i) {
        const Texture& t = *pictures[i];
        const Rect& r = placed[i];
        const std::vector<uint8_t>& src = t.Pixels();
        for (int row = 0; row < t.Height(); ++row) {
            const uint8_t* from = src.data() + static_cast<size_t>(row) * static_cast<size_t>(t.Width()) * 4;
            // In an atlas 100 wide, a picture placed at (2, 2) starts at byte (2 * 100 + 2) * 4 =
            // 808.
            uint8_t* dst = pixels.data() + (static_cast<size_t>(int(r.y) + row) * static_cast<size_t>(width) + size_t(r.x)) * 4;
            std::copy(from, from + static_cast<size_t>(t.Width()) * 4, dst);
        }
    }
    return pixels;
}

} // namespace

bool RigAtlas::Load(RigData& data, const std::string& folder) {
    std::vector<std::string> names;
    const auto note = [&](const RigAttachment& a) {
        // A picture shared by several attachments or skins is loaded and packed once.
        if (std::find(names.begin(), names.end(), a.picture) == names.end()) names.push_back(a.picture);
    };
    for (const auto& skin : data.skins)
        for (const auto& e : skin->Entries()) note(*e.attachment);

    bool complete = true;
    std::vector<TexturePtr> pictures;
    std::vector<std::string> found;
    for (const auto& name : names) {
        TexturePtr t = Texture::Load(folder + "/" + name + ".png");
        if (!t) {
            Log::Error("Rig '{}' misses its picture '{}' in {}", data.name, name, folder);
            complete = false;
            continue;
        }
        // pictures, found and later placed share one index, so a missing picture is left out of
        // all three.
        pictures.push_back(std::move(t));
        found.push_back(name);
    }

    // Shelves, tallest pictures first; order by height is stable so equal heights keep file order.
    std::vector<size_t> order(pictures.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return pictures[a]->Height() > pictures[b]->Height(); });
    std::vector<Rect> placed(pictures.size());
    int x = kPadding, y = kPadding, shelf = 0, width = 0;
    for (size_t i : order) {
        const int w = pictures[i]->Width(), h = pictures[i]->Height();
        // Of three pictures 1000 wide, two fit, ending at x = 2006 with padding, and the third
        // opens a new shelf. The test on x lets a picture wider than the limit have a shelf to
        // itself instead of wrapping again.
        if (x + w + kPadding > kMaxWidth && x > kPadding) {
            x = kPadding;
            y += shelf + kPadding;
            shelf = 0;
        }
        placed[i] = {float(x), float(y), float(w), float(h)};
        x += w + kPadding;
        width = std::max(width, x);
        shelf = std::max(shelf, h);
    }
    const int height = y + shelf + kPadding;
    // With no pictures the texture is still 1 by 4 rather than empty.
    width = std::max(width, 1);

    data.regions.clear();
    for (size_t i = 0; i < pictures.size(); ++i) data.regions.push_back({found[i], placed[i], Vec2(0.f)});
    data.atlas = std::make_shared<Texture>(width, height, Pack(pictures, placed, width, height), data.name + " atlas");
    // Once drawn, the atlas is packed again from its files only if its pixels are read.
    data.atlas->SetPixelSource([folder, found, placed, width, height](std::vector<uint8_t>& pixels) {
        // The callback may run long after Load returns, so it holds copies of the names and
        // places.
        std::vector<TexturePtr> again;
        for (size_t i = 0; i < found.size(); ++i) {
            TexturePtr t = Texture::Load(folder + "/" + found[i] + ".png");
            // A file that has changed size no longer fits its rectangle, and copying it would
            // spill over its neighbours. The rebuild then gives up before touching pixels.
            if (!t || t->Width() != int(placed[i].width) || t->Height() != int(placed[i].height)) return false;
            again.push_back(std::move(t));
        }
        pixels = Pack(again, placed, width, height);
        return true;
    });
    return complete;
}

} // namespace brindle
