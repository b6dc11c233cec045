/*
 * Turns an RGBA8 frame into a PNG with stb_image_write. Size, folder and target are checked before
 * anything is written, so a rejected call leaves the disk as it was. Later failures try to remove
 * the partial file and return the reason.
 */
#include "engine/render/ScreenshotWriter.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBIW_WINDOWS_UTF8
#include <algorithm>
#include <stb/stb_image_write.h>
#include <system_error>

#include <fmt/format.h>

namespace engine {

Result<void> WritePng(const std::filesystem::path& path, int width, int height,
                      const std::vector<uint8_t>& rgba, bool bottomUp) {
    // Widening `width` first makes the whole product a size_t; a 2x2 frame needs 16 bytes, and a
    // longer buffer is accepted.
    if (width <= 0 || height <= 0 || rgba.size() < static_cast<size_t>(width) * height * 4) {
        return Fail(fmt::format("cannot write the screenshot {}: the frame is empty ({}x{})", path.string(),
                                width, height));
    }
    const std::filesystem::path parent = path.parent_path();
    std::error_code ec;
    // A bare file name has an empty parent and means the current directory, so there is no folder
    // to check.
    if (!parent.empty() && !std::filesystem::is_directory(parent, ec)) {
        return Fail(fmt::format("cannot write the screenshot {}: the folder {} does not exist", path.string(),
                                parent.string()));
    }
    // Renaming over the target would replace a folder's entry or a device node (/dev/full) with a PNG.
    if (std::filesystem::exists(path, ec) && !std::filesystem::is_regular_file(path, ec)) {
        return Fail(fmt::format("cannot write the screenshot {}: it exists and is not a regular file",
                                path.string()));
    }
    const int stride = width * 4;
    const uint8_t* data = rgba.data();
    // Declared outside the branch because `data` may point into it until the PNG is written.
    std::vector<uint8_t> flipped;
    if (bottomUp) {
        flipped.resize(static_cast<size_t>(stride) * height);
        // PNG stores the top row first: with height 3, output row 0 comes from source row 2.
        for (int y = 0; y < height; ++y) {
            std::copy_n(rgba.data() + static_cast<size_t>(height - 1 - y) * stride, stride,
                        flipped.data() + static_cast<size_t>(y) * stride);
        }
        data = flipped.data();
    }
    std::filesystem::path partial = path;
    // Appended to the full name (a.png becomes a.png.partial), keeping both in one folder so the
    // rename needs no copy across file systems.
    partial += ".partial";
    if (!stbi_write_png(partial.string().c_str(), width, height, 4, data, stride)) {
        std::filesystem::remove(partial, ec);
        return Fail(fmt::format(
            "cannot write the screenshot {}: writing failed (disk full or no permission?)", path.string()));
    }
    std::filesystem::rename(partial, path, ec);
    if (ec) {
        const std::string why = ec.message();  // before the clean-up below reuses `ec`
        std::filesystem::remove(partial, ec);
        return Fail(fmt::format("cannot write the screenshot {}: {}", path.string(), why));
    }
    return {};
}

}  // namespace engine
