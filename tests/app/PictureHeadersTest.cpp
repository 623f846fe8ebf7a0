// Pictures whose headers lie are turned away with their fault; honest ones are handed on whole.
#include "app/PictureHeaders.h"

#include "app/ResourceListeners.h"
#include "support/ResourceGroupScope.h"
#include "support/TempFolder.h"

#include <OgreException.h>
#include <OgreImage.h>
#include <gtest/gtest.h>

namespace {

// Each word becomes four bytes, least significant first, the order the DDS, BMP and TGA headers
// here are written in.
std::string littleWords(std::initializer_list<std::uint32_t> words)
{
    std::string bytes;
    for (std::uint32_t word : words)
        bytes += {char(word), char(word >> 8), char(word >> 16), char(word >> 24)};
    return bytes;
}

// A DDS of DXT1 or DXT5 blocks, its levels given when not 1, followed by that many bytes.
std::string ddsPicture(std::uint32_t width, std::uint32_t height, std::uint32_t depth, std::uint32_t levels,
                       const char* format, std::size_t pixelBytes)
{
    // For depth above 1 the volume word is ORed into the flags and, shifted, into a later word; a
    // flat picture gets 0 in both.
    const std::uint32_t volume = depth > 1 ? 0x800000u : 0u;
    // The header is 128 bytes in all: 4 for "DDS ", 28 in the first words, 44 zeros, 8, 4 for the
    // format name, 20 zeros and 20 in the last words; pixelBytes zeros follow.
    return "DDS " + littleWords({124, 0x81007u | volume, height, width, 0, depth, levels}) + std::string(44, '\0')
           + littleWords({32, 0x4}) + format + std::string(20, '\0')
           + littleWords({levels != 1 ? 0x401008u : 0x1000u, volume >> 2, 0, 0, 0}) + std::string(pixelBytes, '\0');
}
// Only the signature and a header chunk, with width and height big-endian; no image data follows.
std::string pngPicture(std::uint32_t width, std::uint32_t height)
{
    const auto big = [](std::uint32_t side) { return std::string{char(side >> 24), char(side >> 16), char(side >> 8), char(side)}; };
    return "\x89PNG\r\n\x1a\n" + std::string("\0\0\0\x0dIHDR", 8) + big(width) + big(height) + std::string("\x08\x06\0\0\0\0\0\0\0", 9);
}
std::string bmpPicture(std::int32_t width, std::int32_t height, std::size_t pixelBytes)
{
    // A 54-byte header comes before pixelBytes: 2 for "BM", 28 in words and 24 zeros. Width and
    // height are cast to unsigned, so a negative height keeps its bits.
    return "BM" + littleWords({0, 0, 54, 40, std::uint32_t(width), std::uint32_t(height), 0x180001}) + std::string(24 + pixelBytes, '\0');
}
std::string tgaPicture(std::uint16_t width, std::uint16_t height, std::size_t pixelBytes)
{
    // 18 header bytes: 3, then 9 zeros, then the first 6 bytes of the words, which hold width and
    // height as 16-bit little-endian values plus one more byte; pixelBytes follow.
    return std::string("\0\0\x02", 3) + std::string(9, '\0') + littleWords({width | std::uint32_t(height) << 16, 0x18}).substr(0, 6)
           + std::string(pixelBytes, '\0'); // 24 bits a pixel
}
std::string jpegPicture(std::uint16_t width, std::uint16_t height)
{
    // The frame segment carries height and then width, each big-endian.
    const std::string frame{'\xFF', '\xC0', 0, 11, 8, char(height >> 8), char(height), char(width >> 8), char(width), 1};
    // Cut to its first 8 bytes, the picture ends before the frame segment, which is what
    // frameless.jpg needs.
    return std::string("\xFF\xD8\xFF\xFE\0\x04hi", 8) + frame + std::string("\x01\x11\0\xFF\xD9", 5);
}

// The gate's fault as the engine's image loader meets it; empty when passed.
std::string gateFault(const std::string& name)
{
    // Loads through the engine's own image loader, the path on which the gate is met.
    try {
        Ogre::Image().load(name, "GAMERSC");
    } catch (const Ogre::Exception& e) {
        // Only a fault from the gate counts; an exception from any other source, or none, returns
        // empty, so the honest pictures need only pass the header check, not decode their blank
        // pixels.
        if (e.getSource() == "checkPictureHeader")
            return e.getDescription();
    }
    return {};
}

} // namespace

TEST(PictureHeaders, LyingHeadersAreTurnedAwayWithTheirFaultAndHonestOnesPass)
{
    sharedTestRoot();
    installResourceListeners();
    const ResourceGroupScope scope{{"GAMERSC"}};
    const TempFolder folder;
    // The sizes follow from the headers: cut.tga needs 18 + 640 * 480 * 3 = 921618 bytes but holds
    // 18 + 10 = 28; cut.bmp needs 54 + 64 * 64 * 3 = 12342 although its height is -64, and holds
    // 154; cut.dds needs 128 + 87408 for nine DXT5 levels from 65536 bytes down to 16, and holds
    // 1128.
    const std::string cases[][3] = { // name, bytes, fault
        {"honest.dds", ddsPicture(8, 8, 1, 4, "DXT1", 32 + 8 + 8 + 8), ""},
        {"wide.dds", ddsPicture(65536, 65536, 1, 1, "DXT5", 0), "DDS header says 65536 x 65536 pixels, more than 16384 a side"},
        {"deep.dds", ddsPicture(64, 64, 65536, 1, "DXT5", 0), "DDS header says 64 x 64 pixels in 65536 slices, more than 16384 a side"},
        {"heavy.dds", ddsPicture(16384, 16384, 2, 1, "DXT1", 0), "DDS header says 16384 x 16384 pixels in 2 slices, over the limit of 512 MB decoded"},
        {"nolevels.dds", ddsPicture(256, 256, 1, 0, "DXT5", 65536), "DDS header says 0 mipmap levels, a picture of 256 x 256 pixels has 1 to 9"},
        {"cut.dds", ddsPicture(256, 256, 1, 9, "DXT5", 1000), "DDS cut short: its header needs 87536 bytes, the file holds 1128"},
        {"cuthead.dds", ddsPicture(4, 4, 1, 1, "DXT1", 0).substr(0, 100), "DDS cut short: its header needs 128 bytes, the file holds 100"},
        {"huge.png", pngPicture(16384, 16384), "PNG header says 16384 x 16384 pixels, over the limit of 512 MB decoded"},
        {"honest.png", pngPicture(8192, 8192), ""},
        {"huge.bmp", bmpPicture(26000, 26000, 4), "BMP header says 26000 x 26000 pixels, more than 16384 a side"},
        {"cut.bmp", bmpPicture(64, -64, 100), "BMP cut short: its header needs 12342 bytes, the file holds 154"},
        {"honest.bmp", bmpPicture(1, 1, 4), ""},
        {"cut.tga", tgaPicture(640, 480, 10), "TGA cut short: its header needs 921618 bytes, the file holds 28"},
        {"wide.tga", tgaPicture(65535, 2, 0), "TGA header says 65535 x 2 pixels, more than 16384 a side"},
        {"honest.tga", tgaPicture(2, 2, 12), ""},
        {"huge.jpg", jpegPicture(65500, 65500), "JPEG header says 65500 x 65500 pixels, more than 16384 a side"},
        {"frameless.jpg", jpegPicture(8, 8).substr(0, 8), "JPEG without a frame header"},
        {"honest.jpg", jpegPicture(640, 480), ""},
    };
    // Every file is written before the folder is added, so the location is scanned with all
    // pictures present.
    for (const auto& [name, bytes, fault] : cases)
        folder.write(name, bytes);
    ResourceGroupScope::addFolder(folder.path(), "GAMERSC");
    // Each case's name is streamed on failure, so a mismatch says which picture it was.
    for (const auto& picture : cases)
        EXPECT_EQ(gateFault(picture[0]), picture[2]) << picture[0];

    Ogre::Image honest;
    honest.load("honest.dds", "GAMERSC");
    // The 8 x 8 DXT1 picture's four levels take 32, 8, 8 and 8 bytes; loaded, it keeps width 8 and
    // reports 3 mipmaps besides the base level.
    EXPECT_EQ(std::make_pair(honest.getWidth(), honest.getNumMipmaps()), std::make_pair(8u, 3u));
}
