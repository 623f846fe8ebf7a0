// Reads the sizes a picture's header gives, format by format, and checks them
// against the file's size and what a renderer makes, before the engine's
// decoder trusts them.
#include "app/PictureHeaders.h"

#include "app/ByteOrder.h"
#include "app/FileNameParts.h"

#include <OgreException.h>
#include <OgreString.h>

#include <algorithm>

namespace {

// What the sizes of a header come to.
struct PictureSize {
    std::uint64_t width = 0;
    std::uint64_t height = 0;
    std::uint64_t slices = 1; // depth times faces
    std::uint64_t bytesPerPixel = 4;
};

// Bytes every format's first look needs; a JPEG's frame header may lie further.
constexpr std::size_t firstLook = 256;

std::string text(std::uint64_t value) { return std::to_string(value); }

std::string cutShort(const std::string& format, std::uint64_t needed, std::uint64_t fileSize)
{
    return format + " cut short: its header needs " + text(needed) + " bytes, the file holds " + text(fileSize);
}

// The fault of sizes no renderer makes or no memory holds, or nothing.
std::string sizeFault(const std::string& format, const PictureSize& size)
{
    const std::string sides = text(size.width) + " x " + text(size.height) + " pixels";
    if (size.width == 0 || size.height == 0)
        return format + " header says " + sides;
    if (size.width > longestPictureSide || size.height > longestPictureSide || size.slices > longestPictureSide)
        return format + " header says " + sides + (size.slices > 1 ? " in " + text(size.slices) + " slices" : "")
               + ", more than " + text(longestPictureSide) + " a side";
    if (size.width * size.height * size.slices * size.bytesPerPixel > mostPictureBytes)
        return format + " header says " + sides + (size.slices > 1 ? " in " + text(size.slices) + " slices" : "")
               + ", over the limit of " + text(mostPictureBytes >> 20) + " MB decoded";
    return {};
}

// DDS: "DDS " then a header of 124 bytes, little-endian words at
//   4 header size (124)       8 flags
//  12 height                 16 width
//  20 pitch or linear size   24 depth
//  28 mipmap levels          32..75 reserved
//  76 pixel format: 76 its size (32), 80 flags (0x4: a FourCC is given),
//     84 FourCC, 88 bits per pixel, 92..107 the channels' masks
// 108 caps (0x400000: mipmap levels are given)
// 112 caps2 (0x200: a cube map of six faces; 0x200000: a volume)
// 116..127 more caps, reserved.
// With the FourCC "DX10" 20 bytes follow: 128 DXGI format, 132 dimension,
// 136 flags, 140 array size (the engine reads one member), 144 more flags.
// Then the pixels: each face holds its levels, each half the one before a
// side, in blocks of 4 x 4 pixels when compressed.
constexpr std::size_t ddsHeaderBytes = 128;
constexpr std::size_t ddsExtensionBytes = 20;
constexpr std::uint32_t ddsFourCCGiven = 0x4;
constexpr std::uint32_t ddsLevelsGiven = 0x400000;
constexpr std::uint32_t ddsCubeMap = 0x200;
constexpr std::uint32_t ddsVolume = 0x200000;
constexpr std::uint32_t ddsCubeFaces = 6;
constexpr std::uint32_t ddsWidestPixel = 128; // bits

// How a DDS stores its pixels: blocks of `side` x `side` pixels of `bytes`
// each; 0 bytes for a layout not known here.
struct DdsLayout {
    std::uint32_t side = 1;
    std::uint32_t bytes = 0;
};

std::uint32_t fourCC(const char* code) { return littleEndian(code, 0, 4); }

DdsLayout dxgiLayout(std::uint32_t format)
{
    struct Range {
        std::uint32_t first, last;
        DdsLayout layout;
    };
    static const Range ranges[] = {
        {1, 4, {1, 16}},   {5, 8, {1, 12}},   {9, 22, {1, 8}},   {23, 47, {1, 4}},  {48, 59, {1, 2}},
        {60, 65, {1, 1}},  {70, 72, {4, 8}},  {73, 78, {4, 16}}, {79, 81, {4, 8}},  {82, 84, {4, 16}},
        {85, 86, {1, 2}},  {87, 93, {1, 4}},  {94, 99, {4, 16}},
    };
    for (const Range& range : ranges)
        if (format >= range.first && format <= range.last)
            return range.layout;
    return {};
}

DdsLayout ddsLayout(const std::string& header)
{
    const std::uint32_t flags = littleEndian(header, 80, 4);
    if (!(flags & ddsFourCCGiven)) {
        const std::uint32_t bits = littleEndian(header, 88, 4);
        return bits % 8 == 0 && bits <= ddsWidestPixel ? DdsLayout{1, bits / 8} : DdsLayout{};
    }
    const std::uint32_t code = littleEndian(header, 84, 4);
    if (code == fourCC("DX10"))
        return header.size() >= ddsHeaderBytes + ddsExtensionBytes ? dxgiLayout(littleEndian(header, 128, 4))
                                                                   : DdsLayout{};
    if (code == fourCC("DXT1") || code == fourCC("ATI1") || code == fourCC("BC4U") || code == fourCC("BC4S"))
        return {4, 8};
    if (code == fourCC("DXT2") || code == fourCC("DXT3") || code == fourCC("DXT4") || code == fourCC("DXT5")
        || code == fourCC("ATI2") || code == fourCC("BC5U") || code == fourCC("BC5S"))
        return {4, 16};
    // Formats of the older numbered codes: 16 and 32 bits a channel.
    switch (code) {
    case 111: return {1, 2};
    case 112: case 114: return {1, 4};
    case 36: case 110: case 113: case 115: return {1, 8};
    case 116: return {1, 16};
    default: return {};
    }
}

std::uint64_t blocksAcross(std::uint64_t side, std::uint32_t block) { return (side + block - 1) / block; }

// The bytes of pixels a DDS's levels take, every face and slice together.
std::uint64_t ddsPixelBytes(std::uint64_t width, std::uint64_t height, std::uint64_t depth, std::uint32_t levels,
                            const DdsLayout& layout)
{
    std::uint64_t total = 0;
    for (std::uint32_t level = 0; level < levels; ++level) {
        total += blocksAcross(width, layout.side) * blocksAcross(height, layout.side) * layout.bytes * depth;
        width = std::max<std::uint64_t>(width / 2, 1);
        height = std::max<std::uint64_t>(height / 2, 1);
        depth = std::max<std::uint64_t>(depth / 2, 1);
    }
    return total;
}

std::uint32_t fullChain(std::uint64_t longestSide)
{
    std::uint32_t levels = 1;
    while (longestSide > 1) {
        longestSide /= 2;
        ++levels;
    }
    return levels;
}

std::string ddsFault(const std::string& header, std::uint64_t fileSize)
{
    if (header.size() < ddsHeaderBytes)
        return cutShort("DDS", ddsHeaderBytes, fileSize);
    const bool extended = littleEndian(header, 84, 4) == fourCC("DX10");
    const std::size_t headerBytes = ddsHeaderBytes + (extended ? ddsExtensionBytes : 0);
    if (header.size() < headerBytes)
        return cutShort("DDS", headerBytes, fileSize);
    PictureSize size;
    size.height = littleEndian(header, 12, 4);
    size.width = littleEndian(header, 16, 4);
    // As the engine reads them: a cube map has six faces and no depth.
    const std::uint32_t caps2 = littleEndian(header, 112, 4);
    const bool isCube = caps2 & ddsCubeMap;
    const bool isVolume = !isCube && (caps2 & ddsVolume);
    const std::uint64_t depth = isVolume ? std::max<std::uint32_t>(littleEndian(header, 24, 4), 1) : 1;
    const std::uint64_t faces = isCube ? ddsCubeFaces : 1;
    size.slices = depth * faces;
    const DdsLayout layout = ddsLayout(header);
    if (layout.side == 1 && layout.bytes > size.bytesPerPixel)
        size.bytesPerPixel = layout.bytes;
    const std::string fault = sizeFault("DDS", size);
    if (!fault.empty())
        return fault;
    // The engine reads the levels' count only where the caps say it is given.
    const bool levelsGiven = littleEndian(header, 108, 4) & ddsLevelsGiven;
    const std::uint32_t levels = levelsGiven ? littleEndian(header, 28, 4) : 1;
    const std::uint32_t most = fullChain(std::max({size.width, size.height, depth}));
    if (levels == 0 || levels > most)
        return "DDS header says " + text(levels) + " mipmap levels, a picture of " + text(size.width) + " x "
               + text(size.height) + " pixels has 1 to " + text(most);
    const std::uint64_t needed = headerBytes + faces * ddsPixelBytes(size.width, size.height, depth, levels, layout);
    return needed > fileSize ? cutShort("DDS", needed, fileSize) : std::string();
}

// PNG: 8 bytes of signature, then the IHDR chunk: 8 its length (13),
// 12 "IHDR", then big-endian 16 width, 20 height, and 24 bits a channel,
// 25 colour type, 26 compression, 27 filter, 28 interlace, 29 check value.
// The pixels are compressed: only their count is checked.
constexpr std::size_t pngHeaderBytes = 33;
constexpr std::uint32_t pngWideChannels = 16;

std::string pngFault(const std::string& header, std::uint64_t fileSize)
{
    if (header.size() < pngHeaderBytes)
        return cutShort("PNG", pngHeaderBytes, fileSize);
    if (header.compare(12, 4, "IHDR") != 0)
        return "PNG without its IHDR header first";
    PictureSize size;
    size.width = bigEndian(header, 16, 4);
    size.height = bigEndian(header, 20, 4);
    if (static_cast<unsigned char>(header[24]) == pngWideChannels)
        size.bytesPerPixel *= 2;
    return sizeFault("PNG", size);
}

// JPEG: the marker 0xFF 0xD8, then segments, each 0xFF, its marker, and
// (but for markers 0x01 and 0xD0 to 0xD8) a big-endian length that counts
// itself. The frame header, a segment of marker 0xC0 to 0xCF but for 0xC4,
// 0xC8 and 0xCC, holds at 2 bits a sample, 3 height, 5 width, 7 components;
// it comes before the scan (0xDA). The scan is compressed.
bool isFrameMarker(unsigned marker)
{
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

bool isLoneMarker(unsigned marker) { return marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8); }

std::string jpegFault(const std::string& header, std::uint64_t fileSize)
{
    std::size_t at = 2;
    while (at + 1 < header.size() && static_cast<unsigned char>(header[at]) == 0xFF) {
        const unsigned marker = static_cast<unsigned char>(header[at + 1]);
        if (marker == 0xFF) { // a fill byte
            ++at;
            continue;
        }
        if (isLoneMarker(marker)) {
            at += 2;
            continue;
        }
        if (marker == 0xD9 || marker == 0xDA || at + 9 > header.size())
            break;
        if (isFrameMarker(marker)) {
            PictureSize size;
            size.height = bigEndian(header, at + 5, 2);
            size.width = bigEndian(header, at + 7, 2);
            return sizeFault("JPEG", size);
        }
        at += 2 + bigEndian(header, at + 2, 2);
    }
    if (header.size() < fileSize)
        return "JPEG without a frame header in its first " + text(header.size()) + " bytes";
    return "JPEG without a frame header";
}

// BMP: 0 "BM", 2 file size, 6 reserved, 10 where the pixels start, 14 the
// info header's size: 12 for the oldest, whose 18 width and 20 height take
// 16 bits and 24 the bits a pixel; 40 or more for the others, with 18 width
// and 22 height (below 0: rows top down) of 32 bits, 26 planes, 28 bits a
// pixel, 30 compression (0 none, 1 and 2 run-length, 3 and 6 bit fields).
// Uncompressed rows are padded to 4 bytes.
constexpr std::size_t bmpHeaderBytes = 34;
constexpr std::uint32_t bmpOldestInfo = 12;

bool isUncompressedBmp(std::uint32_t compression) { return compression == 0 || compression == 3 || compression == 6; }

std::string bmpFault(const std::string& header, std::uint64_t fileSize)
{
    if (header.size() < bmpHeaderBytes)
        return cutShort("BMP", bmpHeaderBytes, fileSize);
    const bool oldest = littleEndian(header, 14, 4) == bmpOldestInfo;
    PictureSize size;
    // Widths and heights of 32 bits are signed.
    const auto side = [&](std::size_t oldAt, std::size_t at) -> std::int64_t {
        if (oldest)
            return littleEndian(header, oldAt, 2);
        return static_cast<std::int32_t>(littleEndian(header, at, 4));
    };
    const std::int64_t width = side(18, 18);
    const std::int64_t height = side(20, 22);
    size.width = static_cast<std::uint64_t>(std::max<std::int64_t>(width, 0));
    size.height = static_cast<std::uint64_t>(height < 0 ? -height : height);
    const std::string fault = sizeFault("BMP", size);
    const std::uint32_t compression = oldest ? 0 : littleEndian(header, 30, 4);
    if (!fault.empty() || !isUncompressedBmp(compression))
        return fault;
    const std::uint64_t bits = littleEndian(header, oldest ? 24 : 28, 2);
    const std::uint64_t rowBytes = (bits * size.width + 31) / 32 * 4;
    const std::uint64_t needed = littleEndian(header, 10, 4) + rowBytes * size.height;
    return needed > fileSize ? cutShort("BMP", needed, fileSize) : std::string();
}

// TGA, which has no signature: 0 bytes of image id, 1 colour map kind,
// 2 image kind (1 mapped, 2 true colour, 3 grey; 8 more each when
// run-length encoded), 3 first map entry, 5 map entries, 7 bits a map entry,
// 8 and 10 origin, 12 width, 14 height (16 bits each), 16 bits a pixel,
// 17 descriptor. Then the id, the colour map and the pixels.
constexpr std::size_t tgaHeaderBytes = 18;
constexpr unsigned tgaRunLength = 8;

std::uint64_t wholeBytes(std::uint64_t bits) { return (bits + 7) / 8; }

std::string tgaFault(const std::string& header, std::uint64_t fileSize)
{
    if (header.size() < tgaHeaderBytes)
        return cutShort("TGA", tgaHeaderBytes, fileSize);
    const unsigned kind = static_cast<unsigned char>(header[2]);
    const unsigned baseKind = kind & ~tgaRunLength;
    if (baseKind < 1 || baseKind > 3)
        return {}; // no TGA: the decoder names what it is not
    PictureSize size;
    size.width = littleEndian(header, 12, 2);
    size.height = littleEndian(header, 14, 2);
    const std::string fault = sizeFault("TGA", size);
    if (!fault.empty() || (kind & tgaRunLength))
        return fault;
    const std::uint64_t map = littleEndian(header, 5, 2) * wholeBytes(static_cast<unsigned char>(header[7]));
    const std::uint64_t pixels = size.width * size.height * wholeBytes(static_cast<unsigned char>(header[16]));
    const std::uint64_t needed = tgaHeaderBytes + static_cast<unsigned char>(header[0]) + map + pixels;
    return needed > fileSize ? cutShort("TGA", needed, fileSize) : std::string();
}

bool startsWith(const std::string& bytes, const std::string& start) { return bytes.compare(0, start.size(), start) == 0; }

const std::string ddsSignature = "DDS ";
const std::string pngSignature = "\x89PNG\r\n\x1a\n";
const std::string jpegSignature = "\xFF\xD8";
const std::string bmpSignature = "BM";

// With its dot, as the engine chooses its decoder: whatever the case.
std::string lowerExtension(const std::string& name)
{
    std::string extension = splitFileName(name).extension;
    Ogre::StringUtil::toLowerCase(extension);
    return extension;
}

} // namespace

std::string pictureHeaderFault(const std::string& header, std::uint64_t fileSize, bool isTga)
{
    if (startsWith(header, ddsSignature))
        return ddsFault(header, fileSize);
    if (startsWith(header, pngSignature))
        return pngFault(header, fileSize);
    if (startsWith(header, jpegSignature))
        return jpegFault(header, fileSize);
    if (startsWith(header, bmpSignature))
        return bmpFault(header, fileSize);
    return isTga ? tgaFault(header, fileSize) : std::string();
}

bool isPictureName(const std::string& name)
{
    static const std::string extensions[] = {".dds", ".png", ".jpg", ".jpeg", ".bmp", ".tga"};
    const std::string extension = lowerExtension(name);
    return std::find(std::begin(extensions), std::end(extensions), extension) != std::end(extensions);
}

void checkPictureHeader(const std::string& name, Ogre::DataStreamPtr& stream)
{
    if (!stream || !isPictureName(name))
        return;
    const std::size_t fileSize = stream->size();
    std::string header(std::min(fileSize, firstLook), '\0');
    header.resize(stream->read(&header[0], header.size()));
    if (startsWith(header, jpegSignature) && header.size() < fileSize) {
        std::string rest(std::min(fileSize, longestPictureHeader) - header.size(), '\0');
        rest.resize(stream->read(&rest[0], rest.size()));
        header += rest;
    }
    stream->seek(0);
    const std::uint64_t held = header.size() < std::min(fileSize, firstLook) ? header.size() : fileSize;
    const std::string fault = pictureHeaderFault(header, held, lowerExtension(name) == ".tga");
    if (!fault.empty())
        OGRE_EXCEPT(Ogre::Exception::ERR_INVALIDPARAMS, fault, "checkPictureHeader");
}
