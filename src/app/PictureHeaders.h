// The check of a picture's header before the engine decodes it. The engine's
// decoders trust the sizes a header gives: a DDS whose sides multiply past 32
// bits overruns the buffer the decoder made, a DDS cut short is read past its
// end, and a small PNG or BMP may say it holds more pixels than any memory.
// A picture is judged by its first bytes and its file's size alone.
#pragma once

#include <OgreDataStream.h>

#include <cstdint>
#include <string>

// The longest side of a picture the engine is given: the largest texture a
// renderer makes.
constexpr std::uint32_t longestPictureSide = 16384;
// The most bytes a picture decodes to, every face and slice of its largest
// level together: a picture of 8192 x 8192 takes 256 MB already.
constexpr std::uint64_t mostPictureBytes = std::uint64_t{512} << 20;
// How far into a file a JPEG's frame header is looked for.
constexpr std::size_t longestPictureHeader = std::size_t{1} << 20;

// What is wrong with the picture whose first bytes are `header` (at most
// longestPictureHeader of them) in a file of `fileSize` bytes, or nothing.
// The format is told by its first bytes; one that has none of its own is
// read as a TGA when `isTga`, and otherwise left to the engine's decoder.
std::string pictureHeaderFault(const std::string& header, std::uint64_t fileSize, bool isTga);

// Whether the engine decodes a resource of that name as a picture (by its
// extension, as the engine chooses its decoder).
bool isPictureName(const std::string& name);

// Checks the picture `name` that was just opened as `stream`, before the
// engine decodes it: a picture whose header fails throws the engine's
// exception, naming the picture and its fault, so that each of its loaders
// names it and shows the stand-in as for any picture that cannot be read.
// A picture that passes is handed on from its start.
void checkPictureHeader(const std::string& name, Ogre::DataStreamPtr& stream);
