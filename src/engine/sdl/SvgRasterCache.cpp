/*
 * Saves rasterised drawings as raw pixel files and reads them back. Load and Store both get the
 * file name from FileOf, so a drawing that changed gets another name and its old raster is no
 * longer found. A file is a Header followed by the rows, four bytes per pixel without padding.
 * Failures stay quiet: Load returns nullptr and Store leaves no new entry.
 */
#include "engine/sdl/SvgRasterCache.h"

#include "engine/sdl/SdlAssetDecoder.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace engine {

namespace fs = std::filesystem;

namespace {
std::string& FolderRef() {
    // Never destroyed, so it stays usable while the program exits.
    static auto* folder = new std::string();
    return *folder;
}

// Load refuses files that don't start with these bytes; a change to the file layout needs a new
// value here.
constexpr char kMagic[4] = {'S', 'V', 'R', '1'};

// Written and read as raw memory, so field order and sizes are the file format.
struct Header {
    char magic[4];
    int32_t width, height, naturalW, naturalH;
    uint32_t format;
};

// The cache file of a drawing: its path, size and modification time and the raster size, hashed.
std::string FileOf(const std::string& path) {
    std::error_code ec;
    // The error code keeps a missing drawing from throwing; the empty name makes Load and Store
    // give up.
    const auto size = fs::file_size(path, ec);
    if (ec) return "";
    const auto stamp = fs::last_write_time(path, ec);
    if (ec) return "";
    const std::string key = path + "|" + std::to_string(size) + "|" +
                            std::to_string(static_cast<long long>(stamp.time_since_epoch().count())) + "|" +
                            std::to_string(SdlAssetDecoder::svgMinSize);
    // 64-bit FNV-1a; the unsigned cast keeps bytes above 127 from being sign-extended.
    uint64_t h = 0xcbf29ce484222325ull;
    for (const char c : key)
        h = (h ^ static_cast<unsigned char>(c)) * 0x100000001b3ull;
    // Sixteen hex digits, ".raw" and the terminator take 21 bytes.
    char name[24];
    std::snprintf(name, sizeof name, "%016llx.raw", static_cast<unsigned long long>(h));
    return (fs::path(FolderRef()) / name).string();
}
} // namespace

void SvgRasterCache::SetFolder(std::string folder) { FolderRef() = std::move(folder); }

const std::string& SvgRasterCache::Folder() { return FolderRef(); }

std::string SvgRasterCache::DefaultFolder() {
    // A relative XDG_CACHE_HOME is invalid and ignored, as the XDG base directory rules say.
    const char* xdg = std::getenv("XDG_CACHE_HOME");
    if (xdg && fs::path(xdg).is_absolute()) return (fs::path(xdg) / "soulstair/pictures").string();
    const char* home = std::getenv("HOME");
    if (home && fs::path(home).is_absolute()) return (fs::path(home) / ".cache/soulstair/pictures").string();
    return "";
}

SDL_Surface* SvgRasterCache::Load(const std::string& path, int& naturalW, int& naturalH) {
    if (FolderRef().empty()) return nullptr;
    const std::string file = FileOf(path);
    std::ifstream in(file, std::ios::binary);
    Header head{};
    if (file.empty() || !in.read(reinterpret_cast<char*>(&head), sizeof head)) return nullptr;
    // Checked before allocating: a damaged header can ask for at most 16384 × 16384 × 4 bytes, 1
    // GiB.
    if (std::memcmp(head.magic, kMagic, sizeof kMagic) != 0 || head.width <= 0 || head.height <= 0 ||
        head.width > 16384 || head.height > 16384 || SDL_BYTESPERPIXEL(head.format) != 4)
        return nullptr;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, head.width, head.height, 32, head.format);
    if (!s) return nullptr;
    // Rows are packed in the file but may be padded in memory: a width of 100 reads 400 bytes,
    // then steps by pitch.
    const auto row = static_cast<std::streamsize>(head.width) * 4;
    for (int y = 0; y < head.height; ++y)
        if (!in.read(static_cast<char*>(s->pixels) + static_cast<ptrdiff_t>(y) * s->pitch, row)) {
            SDL_FreeSurface(s);
            return nullptr;
        }
    // Set only on success; the caller owns the returned surface.
    naturalW = head.naturalW;
    naturalH = head.naturalH;
    return s;
}

void SvgRasterCache::Store(const std::string& path, SDL_Surface* raster, int naturalW, int naturalH) {
    if (FolderRef().empty() || !raster || raster->format->BytesPerPixel != 4) return;
    const std::string file = FileOf(path);
    std::error_code ec;
    // The error code is tested because create_directories also returns false when the folder
    // already exists.
    if (file.empty() || (fs::create_directories(FolderRef(), ec), ec)) return;
    // Written beside and renamed over: a reader never sees half a file.
    const std::string part = file + ".part";
    {
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        Header head{{kMagic[0], kMagic[1], kMagic[2], kMagic[3]}, raster->w, raster->h, naturalW, naturalH,
                    raster->format->format};
        out.write(reinterpret_cast<const char*>(&head), sizeof head);
        for (int y = 0; y < raster->h; ++y)
            out.write(static_cast<const char*>(raster->pixels) + static_cast<ptrdiff_t>(y) * raster->pitch,
                      static_cast<std::streamsize>(raster->w) * 4);
        // A failed write leaves the stream failed, so one check covers header and rows.
        if (!out) {
            out.close();
            fs::remove(part, ec);
            return;
        }
    }
    fs::rename(part, file, ec);
    if (ec) fs::remove(part, ec);
}

} // namespace engine
